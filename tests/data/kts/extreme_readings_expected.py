# Whole-record mean and the limits mean -/+ 1.96 sample SD of the readings of
# one_low_reading.kxf (nine of 400 and one of 200 at 02/03/2024 15:00) and of
# two_low_readings.kxf (twelve of 400, and 200 at 19:00 on 1 and 2 March), as
# in extreme_readings.txt and two_extreme_readings.txt. Only the readings of
# 200 lie below the lower limit.
import statistics


def limits(values):
    mean = statistics.mean(values)
    sd = statistics.stdev(values)
    return "%.4f %.4f %.4f" % (mean, mean - 1.96 * sd, mean + 1.96 * sd)


print(limits([400] * 9 + [200]))
print(limits([400] * 12 + [200] * 2))
