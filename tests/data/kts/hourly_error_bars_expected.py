# Error bars of the hourly curves of three_work_days.kxf under calendar days:
# every day is a working day, so the rest curves are empty and the work
# curves hold the 06:30 readings (400, 410, 420) and the 12:00 readings
# (380, 370, 360). By clock they fall in bins 2 (04:30 to 06:30) and 5
# (10:30 to 12:30); from waking at 06:00 in steps 0 (0 to 2 h) and 3 (6 to 8 h).
# Writes hourly_error_bars.txt and hourly_from_waking_error_bars.txt.
import math
import statistics
import sys


def lines(count, filled):
    rest = ["0"] * count
    mean, sem, lower, upper = (["0"] * count for _ in range(4))
    for index, values in filled.items():
        m = statistics.mean(values)
        s = statistics.stdev(values) / math.sqrt(len(values))
        mean[index], sem[index] = "%.4f" % m, "%.4f" % s
        lower[index], upper[index] = "%.4f" % (m - s), "%.4f" % (m + s)
    return "".join(" ".join(line) + "\n" for line in [rest] * 4 + [mean, sem, lower, upper])


folder = sys.argv[1] if len(sys.argv) > 1 else "."
with open(folder + "/hourly_error_bars.txt", "w") as out:
    out.write(lines(12, {2: [400, 410, 420], 5: [380, 370, 360]}))
with open(folder + "/hourly_from_waking_error_bars.txt", "w") as out:
    out.write(lines(10, {0: [400, 410, 420], 3: [380, 370, 360]}))
