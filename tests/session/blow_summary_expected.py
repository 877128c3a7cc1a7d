# Expected figures of the blow summary test, worked out apart from the program.
from decimal import Decimal as D, getcontext
getcontext().prec = 40
def stats(xs):
    n = len(xs); m = sum(xs) / n
    sd = (sum((x - m) ** 2 for x in xs) / (n - 1)).sqrt() if n > 1 else D(0)
    return m, sd
def e(x):
    # the 23-character exponent form
    if x == 0: return " 0.00000000000000E+0000"
    s = f"{x:.14E}"
    mant, exp = s.split("E")
    sign = "-" if x < 0 else " "
    mant = mant.lstrip("-")
    ex = int(exp)
    return f"{sign}{mant}E{'+' if ex >= 0 else '-'}{abs(ex):04d}"
pef7 = [D(v) for v in range(500, 570, 10)]
fev7 = [D(4) + D("0.125") * i for i in range(7)]
fev2 = [D("3.25"), D("3.75")]
m, sd = stats(pef7); covp = sd / m
m2, sd2 = stats(fev2); cov2 = sd2 / m2
m7, sd7 = stats(fev7); cov7 = sd7 / m7
print("PEF cov", e(covp))
print("FEV1 cov min/max/mean", e(min(cov2, cov7)), e(max(cov2, cov7)), e((cov2 + cov7) / 2))
mm, msd = stats([D("3.75"), D("4.75")])
print("FEV1 max blow mean sd cov", e(mm), e(msd), e(msd / mm))
