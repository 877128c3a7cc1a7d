#!/usr/bin/env python3
"""Expected rest analysis of variance and timepoint test of the clock curves
for two-weeks-waking-to-waking.txt, worked out from the readings alone.

Days from waking to waking: a work day runs from its start of work to the
next date's waking reading, a rest day from just after its own waking reading
to the next date's waking reading; both close with that reading. The first
date's waking reading, before any day, belongs to no work or rest day.

Clock bins of two hours: bin b holds the times after 00:30 + 2 h x b up to
02:30 + 2 h x b, bin 11 also the times before 00:30. A bin with at least 3
readings takes part. The rest analysis of variance has one group per taken
rest bin between the first and the last taken one; the day-shift curve is
compared with the rest curve on the bins taken in both. With k compared bins
each is tested at the level 0.95 ** (1 / k): the required drop is
t(level, within df) x sqrt(1 / work days + 1 / rest days) x pooled SD, where
the days are those with a reading in a compared bin. A bin drops when its
work mean is below its rest mean minus that drop. Both wakings are at 07:00,
so bin 3 (07:00 to 08:00 lies in 06:30 to 08:30) is the waking bin.

The Student t quantile comes from the closed form of the t distribution for
whole degrees of freedom, solved by bisection.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TIMES = [(7, 10), (10, 0), (13, 0), (16, 0), (19, 0), (22, 0)]


def clock_bin(hour, minute):
    ms = (hour * 60 + minute) * 60000
    half_past = 30 * 60000
    if ms <= half_past:
        return 11
    return min((ms - half_past - 1) // (2 * 3600000), 11)


def two_sided_t_probability(t, df):
    """P(|T| < t) for Student's t with df whole degrees of freedom."""
    theta = math.atan(t / math.sqrt(df))
    c2 = math.cos(theta) ** 2
    s = math.sin(theta)
    if df % 2 == 1:
        total, term = 1.0, 1.0
        for j in range(1, (df - 1) // 2):
            term *= c2 * (2 * j) / (2 * j + 1)
            total += term
        return 2 / math.pi * (theta + (s * math.cos(theta) * total if df > 1 else 0))
    total, term = 1.0, 1.0
    for j in range(1, df // 2):
        term *= c2 * (2 * j - 1) / (2 * j)
        total += term
    return s * total


def t_quantile(level, df):
    """The t with P(T < t) = level."""
    lo, hi = 0.0, 100.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if (1 + two_sided_t_probability(mid, df)) / 2 < level:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def read_days():
    days = []
    with open(os.path.join(HERE, "two-weeks-waking-to-waking.txt")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.split()
            days.append((int(parts[0]), parts[1], [int(v) for v in parts[2:]]))
    return days


def curves(days):
    """Per kind ("work", "rest"): bin -> list of (day of month, value)."""
    by_kind = {"work": {}, "rest": {}}
    for i in range(len(days) - 1):
        date, kind, values = days[i]
        closing = days[i + 1][2][0]
        readings = [(TIMES[r], values[r]) for r in range(1, 6)] + [(TIMES[0], closing)]
        for (hour, minute), value in readings:
            by_kind[kind].setdefault(clock_bin(hour, minute), []).append((date, value))
    return by_kind


def main():
    days = read_days()
    c = curves(days)
    rest, work = c["rest"], c["work"]
    taken_rest = sorted(b for b, v in rest.items() if len(v) >= 3)
    taken_work = sorted(b for b, v in work.items() if len(v) >= 3)
    groups = [b for b in range(taken_rest[0], taken_rest[-1] + 1) if b in taken_rest]
    within_ss = 0.0
    n = 0
    for b in groups:
        values = [v for _, v in rest[b]]
        m = sum(values) / len(values)
        within_ss += sum((v - m) ** 2 for v in values)
        n += len(values)
    df = n - len(groups)
    sd = math.sqrt(within_ss / df)
    first = max(taken_rest[0], taken_work[0], 0)
    last = min(taken_rest[-1], taken_work[-1], 11)
    compared = [b for b in range(first, last + 1) if b in taken_rest and b in taken_work]
    k = len(compared)
    rest_days = {d for b in compared for d, _ in rest[b]}
    work_days = {d for b in compared for d, _ in work[b]}
    level = 0.95 ** (1 / k)
    t = t_quantile(level, df)
    drop = t * math.sqrt(1 / len(work_days) + 1 / len(rest_days)) * sd
    drops = []
    for b in compared:
        rest_mean = sum(v for _, v in rest[b]) / len(rest[b])
        work_mean = sum(v for _, v in work[b]) / len(work[b])
        if work_mean < rest_mean - drop:
            drops.append(b)
        print(f"bin {b}: rest {len(rest[b])} mean {rest_mean:.4f}, work {len(work[b])} mean {work_mean:.4f}")
    print(f"groups {len(groups)} readings {n} within SS {within_ss:.6f} df {df}")
    print(f"pooled SD {sd:.6f}")
    print(f"compared bins {k}, rest days {len(rest_days)}, work days {len(work_days)}")
    print(f"level {level:.9f} t {t:.6f} required drop {drop:.6f}")
    waking_only = drops == [3]
    print(f"drops {len(drops)} in bins {drops}; positive {bool(drops) and not waking_only}")


if __name__ == "__main__":
    main()
