#!/usr/bin/env python3
"""Independent working of the even-spread curb fixtures in ReadingCurbChoicesTest.

Each inner reading at time t becomes (trunc(1000 cos a), trunc(1000 sin a))
with a = (t - t0) / (t1 - t0) * 360 * 0.017453. Every choice of k - 2 inner
readings, in lexicographic order, forms the polygon (1000, 0), the chosen
points, (1000, 0); its signed area is half the sum of x_i y_(i+1) - x_(i+1) y_i.
The largest area wins, a later combination on a tie.
"""
import itertools
import math
import struct


def to_float(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def choose(fractions, k):
    points = {}
    for i, f in enumerate(fractions[1:-1], start=1):
        a = f * 360 * 0.017453
        points[i] = (math.trunc(1000 * math.cos(a)), math.trunc(1000 * math.sin(a)))
    best, chosen = 0.0, ()
    for combo in itertools.combinations(sorted(points), k - 2):
        poly = [(1000, 0)] + [points[i] for i in combo] + [(1000, 0)]
        area = to_float(sum(poly[i][0] * poly[i + 1][1] - poly[i + 1][0] * poly[i][1]
                            for i in range(len(poly) - 1)) / 2)
        print('  ', combo, [points[i] for i in combo], area)
        if area >= best:
            best, chosen = area, combo
    return [0] + list(chosen) + [len(fractions) - 1]


print('five evenly spaced, k = 4:', choose([0, 0.25, 0.5, 0.75, 1], 4))
print('two readings at one time, k = 4:', choose([0, 0.25, 0.25, 0.75, 1], 4))
print('seven readings, k = 5:', choose([0, 0.1, 0.2, 0.45, 0.6, 0.9, 1], 5))
