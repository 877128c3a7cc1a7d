# Works out the expected values of the significant-drop test table
# (tests/foundation/SignificantDropTest.cpp) without the code under test and
# without SciPy: the within-groups mean square by its definition, and the
# Student t from the regularised incomplete beta function (continued fraction,
# modified Lentz), inverted by bisection to 1e-13.
import math

def betacf(a, b, x):
    tiny = 1e-300
    c, d = 1.0, 1.0 - (a + b) * x / (a + 1)
    d = 1 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 1000):
        m2 = 2 * m
        for aa in (m * (b - m) * x / ((a + m2 - 1) * (a + m2)),
                   -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1))):
            d = 1 + aa * d
            d = 1 / (d if abs(d) > tiny else tiny)
            c = 1 + aa / c
            c = c if abs(c) > tiny else tiny
            h *= d * c
        if abs(d * c - 1) < 1e-16:
            break
    return h

def ibeta(a, b, x):
    if x <= 0 or x >= 1:
        return max(0.0, min(1.0, x))
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b) + a * math.log(x) + b * math.log(1 - x))
    if x < (a + 1) / (a + b + 2):
        return front * betacf(a, b, x) / a
    return 1 - front * betacf(b, a, 1 - x) / b

def two_tailed(t, n):
    return ibeta(n / 2, 0.5, n / (n + t * t))

def t_critical(p, n):
    lo, hi = 0.0, 1e6
    while hi - lo > 1e-13 * max(1.0, hi):
        mid = (lo + hi) / 2
        if two_tailed(mid, n) > p:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2

def within(groups):
    ss = sum(sum((v - sum(g) / len(g)) ** 2 for v in g) for g in groups)
    df = sum(len(g) for g in groups) - len(groups)
    return ss / df, df

cases = [
    ("TwoGroupsOneComparison", [[1, 2, 3], [4, 5, 6]], 0.95, 3, 3),
    ("ThreeGroupsThreeComparisons", [[400, 420, 410], [380, 390], [450, 470, 460, 440]], 0.95 ** (1 / 3), 2, 5),
    ("OneDegreeOfFreedom", [[10, 14], [20]], 0.975, 1, 2),
    ("TwelveComparisons", [[500, 507, 514, 521, 505, 512, 519, 503, 510, 517, 501, 508],
                           [480, 485, 490, 495, 483, 488, 493, 481, 486, 491, 496, 484]], 0.95 ** (1 / 12), 6, 9),
]
for name, groups, prob, n_work, n_rest in cases:
    ms, df = within(groups)
    t = t_critical(2 * (1 - prob), df)
    drop = t * math.sqrt(1 / n_work + 1 / n_rest) * math.sqrt(ms)
    print(f"{name}: within MS {ms!r}, df {df}, t {t:.9f}, drop {drop:.9f}")
