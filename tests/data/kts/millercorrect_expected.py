# Works out millercorrect.txt: the non-linear Mini-Wright scale to the
# linear one, 0.000859 x^2 + 0.400892 x + 31.2, for the readings of
# nonlinear_meter.kxf (300, 400 and 500 l/min).
for x in (300, 400, 500):
    print(f"{0.000859 * x * x + 0.400892 * x + 31.2:.4f}")
