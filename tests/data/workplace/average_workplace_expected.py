#!/usr/bin/env python3
"""Works out the pooled figures of the six workers of AverageWorkplaceTest.cpp.

Each record-day is (date, mean PEF, hours exposed): the analysed day's own
readings after its waking reading and the next morning's waking reading,
dated by the middle of its work, else of the day. Days with fewer than four
readings are left out before this table. Prints, per measure and calendar day,
the number of record-days, their mean value and their mean hours exposed, and
each record's baseline and maximum fall.
"""

records = {
    # name: (predicted PEF, [(day of March, mean PEF, hours exposed)])
    "R1": (500, [(1, 500, 0), (2, 480, 8), (3, 460, 8)]),
    "R2": (400, [(1, 400, 0), (2, 380, 8), (3, 390, 8)]),
    "R3": (0, [(1, 600, 0), (2, 570, 8), (3, 540, 8)]),
    # The night shift of 1 March, 22:00 to 06:00, counts on 2 March.
    "R4": (450, [(2, 440, 8), (3, 430, 0)]),
    # The second record of R1's worker (1 March has three readings).
    "R5": (500, [(2, 490, 8), (3, 470, 4)]),
    # Three readings a day only: no day counts.
    "R6": (500, []),
}

measures = ["Absolute", "PcntPredicted", "PcntBaseline", "ChangeAbsolute",
            "ChangePcntPredicted", "ChangePcntMax", "ChangePcntBaseline"]
values = {m: {} for m in measures}

for name, (predicted, days) in records.items():
    means = [v for _, v, _ in days]
    baseline = sum(means) / len(means) if means else 0
    fall = baseline - min(means + [2 ** 31])
    print(f"{name}: baseline {baseline:.6f}, maximum fall {fall:.6f}")
    for day, v, e in days:
        def add(m, x):
            values[m].setdefault(day, []).append((x, e))
        add("Absolute", v)
        if baseline != 0:
            if fall != 0:
                add("ChangePcntMax", (v - baseline) / fall)
            add("ChangeAbsolute", v - baseline)
            add("PcntBaseline", v / baseline)
            add("ChangePcntBaseline", (v - baseline) / baseline)
            if predicted > 0:
                add("ChangePcntPredicted", (v - baseline) / predicted)
        if predicted > 0:
            add("PcntPredicted", v / predicted)

for m in measures:
    for day in sorted(values[m]):
        xs = values[m][day]
        n = len(xs)
        mean = sum(x for x, _ in xs) / n
        hours = sum(e for _, e in xs) / n
        print(f"{m:20s} March {day}: {n} record-days, mean {mean:.9f}, hours {hours:.6f}")
