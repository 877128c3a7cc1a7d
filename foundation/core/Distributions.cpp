/*
 * Computes F and Student t tail probabilities from finite sums, and t critical values by search.
 * Both F functions check their input and then subtract FLowerTail from 1. StudentTCriticalValue
 * calls StudentTProbability at each step, so it raises the same errors for n of zero or below.
 */
#include "foundation/core/Distributions.h"

#include "foundation/core/Exceptions.h"

#include <cmath>
#include <numbers>

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

// Lower-tail probability of F = FStatistic > 0 with m and n degrees of
// freedom (both at least one), clipped to [0, 1].
Extended FLowerTail(Extended FStatistic, int32_t m, int32_t n)
{
    // a and b are the smallest degrees of freedom with the parity of m and n. The closed forms
    // below give the probability p for (a, b), and the loops raise the degrees in steps of two.
    const int a = (m % 2 == 0) ? 2 : 1;
    const int b = (n % 2 == 0) ? 2 : 1;
    const Extended x = FStatistic * m / n;
    const Extended s = 1 / (1 + x);

    Extended d;
    Extended p;
    if (a == 1 && b == 1) {
        d = s / (Pi * std::sqrt(x));
        p = (2 / Pi) * std::atan(std::sqrt(x));
    } else if (a == 1) {
        p = std::sqrt(x * s);
        d = 0.5L * p * s / x;
    } else if (b == 1) {
        p = std::sqrt(s);
        // d needs the plain root, so it is computed before p is turned into 1 - p.
        d = 0.5L * s * p;
        p = 1 - p;
    } else {
        d = s * s;
        p = x * s;
    }

    const Extended c = 2 * x / s;
    // Raises n while m is still a. For F = 1, m = 2, n = 4: x = 0.5, s = 2/3, p starts at 1/3 and
    // becomes (1/3 + 1/2) * 2/3 = 5/9. The 64-bit counter cannot overflow when n is near the
    // int32_t limit.
    for (int64_t j = b + 2; j <= n; j += 2) {
        d = d * s * (1 + static_cast<Extended>(a) / (j - 2));
        if (a == 1)
            p = p + d * c / (j - 1);
        else
            p = (p + x) * s;
    }

    const Extended y = x * s;
    const Extended t = 2 / s;
    // Raises m with n already final; it continues from the d left by the first loop, so the loops
    // cannot be swapped.
    for (int64_t i = a + 2; i <= m; i += 2) {
        const Extended k = static_cast<Extended>(i) + n - 2;
        d = d * y * k / (i - 2);
        p = p - t * d / k;
    }

    // Rounding can push the sum slightly outside [0, 1].
    if (p < 0)
        p = 0;
    if (p > 1)
        p = 1;
    return p;
}

} // namespace

Extended FProbability(Extended FStatistic, int32_t DegreesOfFreedom1, int32_t DegreesOfFreedom2)
{
    // Written as a negated comparison so that NaN is rejected too.
    if (!(FStatistic >= 0.2L))
        throw EFDistributionInputException(
            QStringLiteral("unit vaskmath FProbability: FStatistic must be greater than or equal to 0.2."));
    if (DegreesOfFreedom1 < 1)
        throw EFDistributionInputException(QStringLiteral(
            "unit vaskmath FProbability: Degrees of Freedom 1 must be greater than or equal to one."));
    if (DegreesOfFreedom2 < 1)
        throw EFDistributionInputException(QStringLiteral(
            "unit vaskmath FProbability: Degrees of Freedom 2 must be greater than or equal to one."));
    return 1 - FLowerTail(FStatistic, DegreesOfFreedom1, DegreesOfFreedom2);
}

Extended FProbabilityUnguarded(Extended FStatistic, int32_t DegreesOfFreedom1, int32_t DegreesOfFreedom2)
{
    if (!(FStatistic >= 0))
        throw EFDistributionInputException(
            QStringLiteral("FProbabilityUnguarded: FStatistic must not be negative."));
    if (DegreesOfFreedom1 < 1)
        throw EFDistributionInputException(QStringLiteral(
            "unit vaskmath FProbability: Degrees of Freedom 1 must be greater than or equal to one."));
    if (DegreesOfFreedom2 < 1)
        throw EFDistributionInputException(QStringLiteral(
            "unit vaskmath FProbability: Degrees of Freedom 2 must be greater than or equal to one."));
    // Zero must not reach FLowerTail, which divides by x or its root when the first degree of
    // freedom is odd.
    if (FStatistic == 0)
        return 1;
    return 1 - FLowerTail(FStatistic, DegreesOfFreedom1, DegreesOfFreedom2);
}

Extended StudentTSeries(Extended q, int32_t first, int32_t last, int32_t shift)
{
    Extended term = 1;
    Extended sum = 1;
    // When last is below first the loop does not run and the sum is 1; StudentTProbability relies
    // on this for n = 2 and n = 3.
    for (int64_t k = first; k <= last; k += 2) {
        term = term * q * k / (k - shift);
        sum = sum + term;
    }
    return sum;
}

Extended StudentTProbability(Extended t, int32_t n)
{
    if (n == 0)
        throw EZeroDivide();
    if (n < 0)
        throw EInvalidOp();
    const Extended theta = std::atan(std::fabs(t) / std::sqrt(static_cast<Extended>(n)));
    // Needs its own case: the odd formula would still add sinTheta * cosTheta, because an empty
    // series is 1, not 0.
    if (n == 1)
        return 1 - theta / (Pi / 2);
    const Extended sinTheta = std::sin(theta);
    const Extended cosTheta = std::cos(theta);
    if (n % 2 != 0)
        return 1
            - (theta + sinTheta * cosTheta * StudentTSeries(cosTheta * cosTheta, 2, n - 3, -1)) / (Pi / 2);
    return 1 - sinTheta * StudentTSeries(cosTheta * cosTheta, 1, n - 3, -1);
}

Extended StudentTCriticalValue(Extended p, int32_t n)
{
    Extended v = 0.5L;
    Extended step = 0.5L;
    Extended t = 0;
    // The probability grows with v, since t shrinks. v starts at 0.5 (t = 1) and the steps 0.25,
    // 0.125, ... keep it strictly between 0 and 1, so 1 / v stays finite. The result is the last t
    // tried.
    while (step > 0.000001L) {
        t = 1 / v - 1;
        step = step / 2;
        if (p >= StudentTProbability(t, n))
            v = v + step;
        else
            v = v - step;
    }
    return t;
}
