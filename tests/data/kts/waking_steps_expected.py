# Writes waking_steps.kxf (three rest days, each with a waking at 06:00 and
# readings at 07:00, 09:00 and 11:00) and works out the expected files of
# the curves by clock and from waking by hand rules:
# - from waking, step s holds the readings 2s to 2s + 2 hours after waking,
#   so the three readings of a day fall in steps 0, 1 and 2; area i of a
#   curve from waking is v(i) + v(i + 1), v being the step means (each step
#   has the three readings it needs), with no wrap-around;
# - by clock, bin k holds the times after 00:30 + 2k hours up to 02:30 + 2k,
#   so 07:00, 09:00 and 11:00 fall in bins 3, 4 and 5; a bin without enough
#   readings takes the value interpolated on the circle of bins between
#   bin 5 and bin 3 + 12, and area slot i is v(i) + v((i + 1) mod 12).
# There are no work days: every work curve and difference reads 0.
days = {"2019-02-05": (500, 480, 470), "2019-02-06": (510, 490, 460), "2019-02-07": (520, 470, 480)}

items = ""
for date, values in days.items():
    items += f"      <wakeup>\n        <datetime>{date}T06:00:00.000Z</datetime>\n      </wakeup>\n"
    for hour, v in zip((7, 9, 11), values):
        items += (f"      <reading>\n        <datetime>{date}T{hour:02d}:00:00.000Z</datetime>\n"
                  f"        <values>\n          <pef>{v}</pef>\n        </values>\n      </reading>\n")
with open("waking_steps.kxf", "w") as f:
    f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords>
  <serialspirometryrecord>
    <version>2</version>
    <demographic>
      <patientid>KTS3</patientid>
      <metertype>Mini-Wright Linear</metertype>
      <predicteds>
        <pef>500</pef>
      </predicteds>
    </demographic>
    <timeline>
{items}    </timeline>
  </serialspirometryrecord>
</serialspirometryrecords>
""")

step_means = [sum(v[s] for v in days.values()) / len(days) for s in range(3)]
zeros = lambda n: " ".join(["0"] * n)


def write(name, lines):
    with open(name, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def fmt(values):
    return " ".join(f"{v:.4f}" for v in values)


# Rest: one mean per step; the other kinds of day have no steps.
write("averagehourfromwaking.txt", [f"{m:.4f}" for m in step_means])
# Step areas per kind of day, then total and differences from rest.
areas = [step_means[i] + step_means[i + 1] for i in range(2)]
write("averagehourfromwakingareas.txt", [fmt(areas), "", "", "", ""] + ["0"] * 4)

v = {3: step_means[0], 4: step_means[1], 5: step_means[2]}
for i in list(range(6, 12)) + [0, 1, 2]:
    unwrapped = i if i >= 5 else i + 12
    v[i] = v[5] + (v[3] - v[5]) * (unwrapped - 5) / (15 - 5)
clock_areas = [v[i] + v[(i + 1) % 12] for i in range(12)]
write("averagehourareas.txt", [fmt(clock_areas)] + [zeros(12)] * 4 + [zeros(13)] * 4)
