# Whole-record mean and the limits mean -/+ 1.96 sample SD of the readings of
# one_low_reading.kxf (nine of 400 and one of 200 at 02/03/2024 15:00), as in
# extreme_readings.txt. Only the 200 reading lies outside the limits.
import statistics

values = [400] * 9 + [200]
mean = statistics.mean(values)
sd = statistics.stdev(values)
print("%.4f %.4f %.4f" % (mean, mean - 1.96 * sd, mean + 1.96 * sd))
