# Writes complex_february.kxf, one rest-work-rest complex over February 2019
# (rest 1-7, day-shift work 8-21, rest 22-28, one reading at noon a day),
# and works out tarvo2score.txt by the rest-work-rest discriminant functions.
rest1 = [500, 510, 505, 495, 500, 490, 500]
work = [480, 470, 460, 450, 460, 470, 480, 470, 460, 450, 460, 470, 480, 470]
rest2 = [490, 500, 510, 505, 495, 500, 500]

items = ""
def event(kind, date, time):
    return f"      <{kind}>\n        <datetime>{date}T{time}:00.000Z</datetime>\n      </{kind}>\n"
for day, value in enumerate(rest1 + work + rest2, start=1):
    date = f"2019-02-{day:02d}"
    working = 8 <= day <= 21
    items += event("startwork", date, "08:00") if working else event("wakeup", date, "07:00")
    items += (f"      <reading>\n        <datetime>{date}T12:00:00.000Z</datetime>\n"
              f"        <values>\n          <pef>{value}</pef>\n        </values>\n      </reading>\n")
    if working:
        items += event("endwork", date, "16:00")
with open("complex_february.kxf", "w") as f:
    f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords>
  <serialspirometryrecord>
    <version>2</version>
    <demographic>
      <patientid>KTS4</patientid>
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

mean = lambda v: sum(v) / len(v)
# One reading a day: each day's minimum, mean and maximum are that reading.
a, b, c, d = mean(rest1), max(work), max(rest2), mean(work)
e, f_, g, h = mean(work), min(rest1), min(work), mean(rest2)
differences = [a - b, c - d, a - e, f_ - g, h - d]
functions = [
    [-0.129, 0.034, 0.109, -0.030, -0.038, -2.073],
    [-0.128, 0.020, 0.130, 0.001, -0.018, -2.107],
    [-0.124, -0.011, 0.176, 0.001, 0.003, -2.635],
    [-0.178, 0.032, 0.327, -0.043, 0.003, -4.901],
]
terms = [[row[k] * differences[k] for k in range(5)] for row in functions]
totals = [sum(terms[r]) + functions[r][5] for r in range(4)]
score = 1 + totals.index(max(totals))

lines = ["01/02/2019", "28/02/2019"]
lines += [f"{v:.6f}" for v in (a, b, c, d, e, f_, g, h)]
for k, dif in enumerate(differences):
    lines.append(" ".join(f"{v:.6f}" for v in [dif] + [terms[r][k] for r in range(4)]))
lines.append(" ".join(f"{t:.6f}" for t in totals))
lines.append(str(score))
# The record's scores: one complex of quality, no run of three linked complexes.
lines += [str(score), str(score), "0", "0"]
with open("tarvo2score.txt", "w", newline="") as out:
    out.write("".join(line + "\r\n" for line in lines))
