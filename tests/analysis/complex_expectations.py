#!/usr/bin/env python3
"""Expected discriminant totals for the complex tests, worked out with exact
decimal arithmetic from the daily statistics of the test periods.

Rest-work-rest (periods rest, work, rest), inputs:
  a mean of period 0 daily means, b highest daily mean of period 1,
  c highest daily mean of period 2, d mean of period 1 daily maxima,
  e mean of period 1 daily means, f lowest daily mean of period 0,
  g lowest daily mean of period 1, h mean of period 2 daily maxima.
Work-rest-work (work, rest, work):
  a mean of period 1 daily means, b highest daily mean of period 0,
  c lowest daily mean of period 0, d mean of period 0 daily means,
  e mean of period 1 daily minima, f mean of period 0 daily maxima,
  g mean of period 0 daily minima, h highest daily mean of period 2,
  i mean of period 1 daily maxima, j mean of period 2 daily maxima.
"""
from decimal import Decimal as D
from statistics import mean

RWR = [
    [D("-0.129"), D("0.034"), D("0.109"), D("-0.030"), D("-0.038"), D("-2.073")],
    [D("-0.128"), D("0.020"), D("0.130"), D("0.001"), D("-0.018"), D("-2.107")],
    [D("-0.124"), D("-0.011"), D("0.176"), D("0.001"), D("0.003"), D("-2.635")],
    [D("-0.178"), D("0.032"), D("0.327"), D("-0.043"), D("0.003"), D("-4.901")],
]
WRW = [
    [D("-0.068"), D("-0.043"), D("0.094"), D("-0.037"), D("0.013"), D("0.009"), D("-0.017"), D("-2.925")],
    [D("-0.084"), D("-0.044"), D("0.166"), D("-0.017"), D("0.008"), D("-0.009"), D("0.004"), D("-2.369")],
    [D("-0.030"), D("0.065"), D("-0.025"), D("0.002"), D("0.032"), D("-0.015"), D("0.056"), D("-3.489")],
    [D("-0.149"), D("-0.057"), D("0.361"), D("-0.036"), D("0.012"), D("-0.002"), D("0.021"), D("-6.595")],
]


def stats(days, k):
    return [D(d[k]) for d in days]


def totals(table, diffs):
    return [sum(row[i] * diffs[i] for i in range(len(diffs))) + row[-1] for row in table]


def rwr(p0, p1, p2):
    a = mean(stats(p0, 1)); b = max(stats(p1, 1)); c = max(stats(p2, 1))
    d = mean(stats(p1, 2)); e = mean(stats(p1, 1)); f = min(stats(p0, 1))
    g = min(stats(p1, 1)); h = mean(stats(p2, 2))
    diffs = [a - b, c - d, a - e, f - g, h - d]
    return diffs, totals(RWR, diffs)


def wrw(p0, p1, p2):
    a = mean(stats(p1, 1)); b = max(stats(p0, 1)); c = min(stats(p0, 1))
    d = mean(stats(p0, 1)); e = mean(stats(p1, 0)); f = mean(stats(p0, 2))
    g = mean(stats(p0, 0)); h = max(stats(p2, 1)); i = mean(stats(p1, 2))
    j = mean(stats(p2, 2))
    diffs = [a - b, a - c, a - d, e - f, a - g, e - h, i - j]
    return diffs, totals(WRW, diffs)


# (min, mean, max) per day.
print("rest-work-rest", rwr([(500, 510, 520), (490, 500, 510)],
                            [(460, 470, 480), (450, 460, 470), (440, 450, 460)],
                            [(480, 490, 500), (500, 510, 520)]))
print("work-rest-work", wrw([(440, 450, 460), (420, 430, 450)],
                            [(480, 490, 500), (490, 500, 520)],
                            [(430, 440, 455), (410, 425, 445)]))
