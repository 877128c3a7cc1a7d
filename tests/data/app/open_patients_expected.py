#!/usr/bin/env python3
"""Writes open-patients.csv, the expected export of the two records of
tests/session/OpenPatientsCsvExportTest.cpp, from the records' readings and
the column tables, without the program.

Record A (Baker01): seven calendar days, rest, rest, three day-shift work
days, rest, rest; readings at 07:30, 12:00, 17:00 and 22:00; waking 07:00,
bed 23:00, work 09:00 to 17:30; predicted PEF 500, FEV1 4.5.
Record B (Darcy, 02): two days, 400 at 08:00 and 420 at 20:00, no events and
no date of birth. Without a work event no day is known to be a work or a rest
day, so there are no periods and no rest figures; without events the
interpreter drops the exclusion steps, and with an unknown meter the
linearity is unknown.
"""
import math
import struct
import sys


def f32(x):
    """The value as a single-precision float holds it."""
    return struct.unpack('f', struct.pack('f', x))[0]


def real(x):
    """The 23-character exponent form: sign or blank, 15 digits, E, sign, 4 digits."""
    if x == 0:
        x = 0.0
    mantissa, exponent = ('%.14E' % abs(x)).split('E')
    e = int(exponent)
    text = '%sE%s%04d' % (mantissa, '-' if e < 0 else '+', abs(e))
    return ('-' if x < 0 else ' ') + text


def quoted(s):
    return '"' + s.replace('"', "'") + '"'


def text(s):
    return quoted(s) if any(c in s for c in ',"\r\n') else s


def mean(values):
    return sum(values) / len(values) if values else 0.0


def sample_sd(values):
    m = mean(values)
    return math.sqrt(sum((v - m) ** 2 for v in values) / (len(values) - 1))


def slope(points):
    """Least-squares slope of readings against time in days."""
    mx = mean([x for x, _ in points])
    my = mean([y for _, y in points])
    return sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)


def t_critical(alpha, df):
    """Two-sided critical value of Student's t, by bisection on the exact tail."""
    def tail(t):
        # P(|T| > t) = I_{df/(df+t^2)}(df/2, 1/2), by Simpson's rule on the
        # density of T from t to a far limit.
        c = math.gamma((df + 1) / 2) / (math.sqrt(df * math.pi) * math.gamma(df / 2))
        f = lambda u: c * (1 + u * u / df) ** (-(df + 1) / 2)
        hi, n = 200.0, 200000
        h = (hi - t) / n
        s = f(t) + f(hi) + sum((4 if i % 2 else 2) * f(t + i * h) for i in range(1, n))
        return 2 * s * h / 3
    lo, hi = 0.0, 50.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if tail(mid) > alpha:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


HEADER = [
    "KXF", "Surname", "First Name", "Patient ID", "Start Date", "End Date", "DOB", "Age", "Sex", "Height",
    "Race", "Meter", "Instruction", "Confounders", "Workplace", "Exposure", "# Rest Days",
    "Mean Rest Period Length", "# Work Days", "Mean Work Period Length", "Mean Work Shift Hours Worked",
    "# Day Days", "Mean Day Shift Period Length", "Mean Rest Days Preceding Day Shift",
    "Mean Day Shift Hours Worked", "# Afternoon Days", "Mean Afternoon Shift Period Length",
    "Mean Rest Days Preceding Afternoon Shift", "Mean Afternoon Shift Hours Worked", "# Night Days",
    "Mean Night Shift Period Length", "Mean Rest Days Preceding Night Shift", "Mean Night Shift Hours Worked",
    "Av Readings / Day", "Mode Readings / Day", "Predicted PEF", "Predicted FEV1", "Predicted FEV3",
    "Predicted FEV6", "Predicted FEF25", "Predicted FEF50", "Predicted FEF75", "Predicted FEF2575",
    "Predicted FVC", "Predicted PIF", "Pos GS", "Neg GS", "Treatments", "Agents", "Jobs", "Sets",
    "Most Positive Opinion", "Tarvo 2", "Tarvo 2 Quality", "Narel", "Narel %Pred", "Narel Day",
    "Narel Day %Pred", "Narel Afternoon", "Narel Afternoon %Pred", "Narel Night", "Narel Night %Pred",
    "Rest One Way Anova Within MS (2 hourly Pooled Variance)",
]
for shift in ["Work", "Day"]:
    HEADER += [shift + " Significant Drops", shift + " Drop", shift + " Wake Drops Only", shift + " Total Drops"]
HEADER += ["Timepoint Quality"]
for shift in ["Afternoon", "Night"]:
    HEADER += [shift + " Significant Drops", shift + " Drop", shift + " Wake Drops Only", shift + " Total Drops"]
for shift in ["Work", "Day", "Afternoon", "Night"]:
    HEADER += [shift + " Significant Drops v2", shift + " Total Drops v2"]
for shift in ["Day", "Afternoon", "Night"]:
    HEADER += [shift + " Hourly Total Area", shift + " Hourly Area Per Hour"]
for shift in ["Work", "Day", "Afternoon", "Night"]:
    HEADER += [shift + " FW Significant Drops", shift + " FW waking drops only", shift + " FW Total Drops"]
for shift in ["Work", "Day", "Afternoon", "Night"]:
    HEADER += [shift + " FW Significant Drops v2", shift + " FW Total Drops v2"]
HEADER += ["Day Hourly FW Total Area", "Day Hourly FW Area Per Hour", "ABC Quality",
           "Afternoon Hourly FW Total Area", "Afternoon Hourly FW Area Per Hour", "Night Hourly FW Total Area",
           "Night Hourly FW Area Per Hour", "Whole Record Mean", "Whole Record SEM", "Mean Rest", "Mean Work"]
for shift in ["", "Work ", "Day ", "Afternoon ", "Night ", "Rest "]:
    HEADER += ["Mean " + shift + "DV WR", "Mean " + shift + "DV %Pred"]
HEADER += ["Slope"]
HEADER += ["Mean %s Sleep" % s for s in ["Rest", "Work", "Day", "Afternoon", "Night"]]
HEADER += ["Mean %s Wake" % s for s in ["Whole Record", "Rest", "Work", "Day", "Afternoon", "Night"]]
HEADER += ["Mode %s Wake" % s for s in ["Rest", "Work", "Day", "Afternoon", "Night"]]
HEADER += ["Interpretation"]
assert len(HEADER) == 155, len(HEADER)
NAMES = ["Agency", "Smoker"]  # "Smoker" (A) and "smoker" (B) are one column, spelt as first met

ZERO = real(0)
EMPTY_SHIFT = ["0", ZERO, "Not Sure", "0"]


def record_a():
    days = [[500, 520, 520, 500], [490, 510, 510, 490], [470, 480, 470, 460], [460, 470, 460, 450],
            [450, 460, 450, 440], [480, 500, 500, 480], [500, 520, 520, 500]]
    hours = [7.5, 12, 17, 22]
    work = [2, 3, 4]
    readings = [v for d in days for v in d]
    rest_values = [v for i, d in enumerate(days) if i not in work for v in d]
    work_values = [v for i, d in enumerate(days) if i in work for v in d]
    whole = mean(readings)
    narel = f32(mean(rest_values) - mean(work_values))  # 502.5 - 460
    # Two-hour clock bins of the rest days (07:30 bin 3, 12:00 bin 5, 17:00
    # bin 8, 22:00 bin 10): four groups of four, each within SS 275.
    groups = [[d[k] for i, d in enumerate(days) if i not in work] for k in range(4)]
    within_ss = sum(sum((v - mean(g)) ** 2 for v in g) for g in groups)
    within_ms = within_ss / (len(rest_values) - len(groups))
    # Four bins compared: Sidak level 0.95^(1/4); drop needed
    # t * sqrt(1/3 work days + 1/4 rest days) * sqrt(within MS), df 12.
    level = 0.95 ** (1 / 4)
    t = t_critical(2 * (1 - level), len(rest_values) - len(groups))
    drop = t * math.sqrt(1 / 3 + 1 / 4) * math.sqrt(within_ms)
    # Every bin's rest mean lies more than the drop above the work mean
    # (32.5, 42.5, 52.5, 42.5): four drops; the first is in the waking bin,
    # the later ones are not, so not waking drops only.
    day_shift = ["4", real(drop), "FALSE", "4"]
    # Rest minus work by bin 32.5, 42.5, 52.5, 42.5 at bins 3, 5, 8, 10,
    # joined linearly over the bins between: trapezoids of two hours over
    # seven intervals, 625 in all, 625 / 14 an hour.
    diffs = {3: 32.5, 5: 42.5, 8: 52.5, 10: 42.5}
    known = sorted(diffs)
    for a, b in zip(known, known[1:]):
        for k in range(a + 1, b):
            diffs[k] = diffs[a] + (diffs[b] - diffs[a]) * (k - a) / (b - a)
    area = sum(diffs[k] + diffs[k + 1] for k in range(3, 10))
    per_hour = f32(area / 14)
    dv_wr = f32(20 * 100 / whole)  # every day's range is 20
    dv_pred = f32(20 * 100 / 500)
    sleep = (8 * 3600000 - 1) / 3600000  # bed 23:00 to the day's end, then 00:00 to 07:00, in hours
    points = [(i + h / 24, v) for i, d in enumerate(days) for h, v in zip(hours, d)]
    fields = [
        "Baker01", quoted("Baker"), quoted("Ann"), quoted("P7"), "01/03/2024", "07/03/2024", "12/05/1970",
        "53", "Female", real(165.5), "Caucasian", "Mini-Wright Linear", "Instructed by nurse", "None",
        quoted("Flour Mill"), "Bakery",
        "4", real(2), "3", real(3), real(8.5), "3", real(3), real(2), real(8.5),
        "0", ZERO, ZERO, ZERO, "0", ZERO, ZERO, ZERO,
        real(4), "4", real(500), real(f32(4.5)), ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO,
        quoted("Not a positive gold standard"), quoted("Asymptomatic workers"),
        quoted("Salbutamol,Beclometasone"), quoted(""), quoted("Baker"), quoted(""),
        "Probable occupational asthma", real(4), "False",
        real(narel), real(f32(narel * 100 / 500)), real(narel), real(f32(narel * 100 / 500)),
        ZERO, ZERO, ZERO, ZERO, real(within_ms),
    ] + day_shift + day_shift + ["True"] + EMPTY_SHIFT + EMPTY_SHIFT + [
        # Without the readings within 90 minutes of waking: three bins, three drops.
        "3", "3", "3", "3", "0", "0", "0", "0",
        real(area), real(per_hour), ZERO, ZERO, ZERO, ZERO,
        # From waking, steps 0, 2, 5 and 7 hold the four readings: the same drops.
        "4", "FALSE", "4", "4", "FALSE", "4", "0", "Not Sure", "0", "0", "Not Sure", "0",
        "3", "3", "3", "3", "0", "0", "0", "0",
        real(area), real(per_hour), "False", ZERO, ZERO, ZERO, ZERO,
        real(whole), real(sample_sd(readings) / math.sqrt(len(readings))),
        real(mean(rest_values)), real(mean(work_values)),
        real(dv_wr), real(dv_pred), real(dv_wr), real(dv_pred), real(dv_wr), real(dv_pred),
        ZERO, ZERO, ZERO, ZERO, real(dv_wr), real(dv_pred),
        real(slope(points)),
        real(sleep), real(sleep), real(sleep), ZERO, ZERO,
        "07:00:00", "07:00:00", "07:00:00", "07:00:00", "00:00:00", "00:00:00",
        "7", "7", "7", "0", "0",
        quoted("Linear, Unknown Exposure, Readings Excluded"),
        quoted("Flour Mill"), quoted("Yes"),
    ]
    return fields


def record_b():
    readings = [400, 420, 400, 420]
    points = [(8 / 24, 400), (20 / 24, 420), (1 + 8 / 24, 400), (1 + 20 / 24, 420)]
    dv_wr = f32(20 * 100 / mean(readings))
    no_date_of_birth = "01/01/3000"
    return [
        text("Darcy, 02"), quoted('D"Arcy'), quoted("Carl"), quoted("Q9"), "01/03/2024", "02/03/2024",
        no_date_of_birth, "0", "Unknown", ZERO, "Unknown", "Unknown", "Unknown", "Not Checked",
        quoted(""), text("flour, dust"),
        "0", ZERO, "0", ZERO, ZERO, "0", ZERO, ZERO, ZERO,
        "0", ZERO, ZERO, ZERO, "0", ZERO, ZERO, ZERO,
        real(2), "2"] + [ZERO] * 10 + [
        quoted("Not a positive gold standard"), quoted("Not a negative gold standard"),
        quoted(""), quoted(""), quoted(""), quoted(""),
        "No score entered", ZERO, "False"] + [ZERO] * 8 + [
        # Bins 3 and 9 hold 400, 400 and 420, 420: no spread within them.
        ZERO] + EMPTY_SHIFT + EMPTY_SHIFT + ["False"] + EMPTY_SHIFT + EMPTY_SHIFT + ["0"] * 8 + [ZERO] * 6 + [
        "0", "Not Sure", "0"] * 4 + ["0"] * 8 + [ZERO, ZERO, "False", ZERO, ZERO, ZERO, ZERO,
        real(mean(readings)), real(sample_sd(readings) / 2), ZERO, ZERO,
        real(dv_wr), ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO, ZERO,
        real(slope(points)),
        ZERO, ZERO, ZERO, ZERO, ZERO,
        "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
        "0", "0", "0", "0", "0",
        quoted("Unknown Lineararity, Unknown Exposure"),
        quoted(""), quoted("No"),
    ]


def line(fields):
    assert len(fields) == 157, len(fields)
    out = ""
    for number, field in enumerate(fields, 1):
        out += field + (", " if number in (52, 63) else ",")
    return out


header = "".join(h + "," for h in HEADER) + "".join('"%s",' % n for n in NAMES)
content = "\r\n".join([header, line(record_a()), line(record_b())]) + "\r\n"
sys.stdout.buffer.write(content.encode("utf-8")) if len(sys.argv) < 2 else open(sys.argv[1], "wb").write(
    content.encode("utf-8"))
