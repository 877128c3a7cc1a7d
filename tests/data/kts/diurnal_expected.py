# Works out diurnalvariation.txt and averagebydayofperiod.txt for
# work_and_rest.kxf: a day-shift work day (400, 420), then a rest day
# (500, 520); predicted PEF 500. A day's diurnal variation is its highest
# minus its lowest reading, as a percentage of the predicted PEF and of the
# mean of all readings.
days = [("work", [400, 420]), ("rest", [500, 520])]
predicted = 500.0
readings = [v for _, values in days for v in values]
record_mean = sum(readings) / len(readings)
dv = [((max(v) - min(v)) / predicted * 100, (max(v) - min(v)) / record_mean * 100) for _, v in days]

with open("diurnalvariation.txt", "w", newline="") as f:
    for p, wr in dv:
        f.write(f"{p:.4f} {wr:.4f}\r\n")
    for which in (0, 1):
        kinds = {"whole": [d[which] for d in dv], "rest": [dv[1][which]], "work": [dv[0][which]],
                 "day": [dv[0][which]], "afternoon": [], "night": []}
        for values in kinds.values():
            if values:
                f.write(f"{min(values):.4f} {sum(values) / len(values):.4f} {max(values):.4f}\r\n")
            else:
                f.write("0 0 0\r\n")

# Each kind of day has one day of period (its first), from the single day
# of that kind; afternoon and night have none.
with open("averagebydayofperiod.txt", "w", newline="") as f:
    for day in (1, 0, 0):  # rest, work, day shift
        values = days[day][1]
        f.write(f"1 {sum(values) / len(values):.4f} {dv[day][0]:.4f} {dv[day][1]:.4f}\r\n")
