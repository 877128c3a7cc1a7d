# Works out numberpreference.txt: the share of each ones digit and each tens
# digit (of the last two digits) among the readings of digits.kxf.
values = [403, 413, 423, 400, 410, 450, 461, 472, 484, 495]
for digit_of in (lambda v: v % 10, lambda v: (v % 100) // 10):
    for d in range(10):
        print(f"{sum(1 for v in values if digit_of(v) == d) / len(values):.4f}")
