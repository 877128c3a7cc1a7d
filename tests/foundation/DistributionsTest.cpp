/*
 * Checks the F and Student t probability routines against independently computed numbers: SciPy
 * tables for chosen points and Boost.Math over grids of degrees of freedom. FProbability is tested
 * together with its input limits, FProbabilityUnguarded with statistics below them. The t tests
 * climb from the partial series to the two-tailed probability and then to the critical value,
 * which answers the inverse question.
 */
#include "foundation/core/Distributions.h"

#include "foundation/core/Exceptions.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FCase
{
    Extended f;
    int32_t m;
    int32_t n;
    double expected;
};

// Reference values from SciPy 1.10:
//   python3 -c "from scipy import stats; print(stats.f.sf(F, m, n))"
// The degrees of freedom cover all four parity combinations of the series.
const FCase kFCases[] = {
    {1.0L, 1, 1, 0.5000000000000001},
    {2.5L, 2, 10, 0.13168724279835387},
    {3.0L, 3, 7, 0.1045702212352891},
    {0.2L, 1, 1, 0.73227952719877},
    {0.5L, 1, 2, 0.552786404500042},
    {4.0L, 2, 1, 0.33333333333333337},
    {1.7L, 2, 2, 0.37037037037037035},
    {6.2L, 5, 3, 0.08203602129203443},
    {2.2L, 4, 9, 0.14986256865916878},
    {0.8L, 7, 12, 0.6024524899769108},
    {10.0L, 3, 20, 0.0003094054635144073},
    {1.3L, 6, 6, 0.37909726066494615},
    {25.0L, 1, 30, 2.3296685467007772e-05},
};

} // namespace

TEST(AnovaFProbability, MatchesIndependentValues)
{
    for (const FCase& c : kFCases) {
        SCOPED_TRACE(testing::Message() << "F " << static_cast<double>(c.f) << " df " << c.m << ", " << c.n);
        // The allowed error has an absolute and a relative part. For the smallest reference value,
        // 2.33e-5, the relative part is only about 2.3e-14, so the absolute 1e-12 decides; for 0.5
        // the relative part of 5e-10 does.
        EXPECT_NEAR(static_cast<double>(FProbability(c.f, c.m, c.n)), c.expected, 1e-12 + 1e-9 * c.expected);
    }
}

TEST(AnovaFProbability, MatchesBoostOverAGridOfDegreesOfFreedom)
{
    for (int m = 1; m <= 16; ++m)
        for (int n = 1; n <= 16; ++n)
            for (const long double f : {0.2L, 0.7L, 1.5L, 3.2L, 8.0L, 40.0L}) {
                const boost::math::fisher_f_distribution<long double> dist(m, n);
                // The complement yields the upper tail directly. Taking 1 - cdf would lose digits
                // where the tail is tiny, as at f = 40 with many degrees of freedom.
                const long double expected = boost::math::cdf(boost::math::complement(dist, f));
                EXPECT_NEAR(static_cast<double>(FProbability(f, m, n)), static_cast<double>(expected),
                    1e-13 + 1e-9 * static_cast<double>(expected))
                    << "F " << static_cast<double>(f) << " df " << m << ", " << n;
            }
}

TEST(AnovaFProbability, RefusesInvalidInputInOrder)
{
    // Rows with several bad arguments pin the order of the checks: 0.0 with 0 and 0 must complain
    // about the statistic, and 1.0 with 0 and 0 about the first degrees of freedom, not the
    // second.
    const struct
    {
        Extended f;
        int32_t m;
        int32_t n;
        const char* message;
    } cases[] = {
        {0.19L, 1, 1, "unit vaskmath FProbability: FStatistic must be greater than or equal to 0.2."},
        {0.0L, 0, 0, "unit vaskmath FProbability: FStatistic must be greater than or equal to 0.2."},
        {1.0L, 0, 0,
            "unit vaskmath FProbability: Degrees of Freedom 1 must be greater than or equal to one."},
        {1.0L, 1, 0,
            "unit vaskmath FProbability: Degrees of Freedom 2 must be greater than or equal to one."},
    };
    for (const auto& c : cases) {
        try {
            FProbability(c.f, c.m, c.n);
            // Reached only when the call returned normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EFDistributionInputException& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(AnovaFProbability, UnguardedFormCoversSmallStatistics)
{
    // SciPy 1.10: stats.f.sf(F, m, n)
    const FCase cases[] = {
        {0.1L, 1, 1, 0.805017770957863},
        {0.05L, 2, 3, 0.9520052454928348},
        {0.15L, 4, 4, 0.9533985370263829},
        {0.12L, 3, 5, 0.9444294990489102},
        {1e-6L, 1, 1, 0.9993633804398584},
        {2.5L, 2, 10, 0.13168724279835387},
    };
    for (const FCase& c : cases)
        EXPECT_NEAR(static_cast<double>(FProbabilityUnguarded(c.f, c.m, c.n)), c.expected, 1e-12)
            << static_cast<double>(c.f);
    // The whole distribution lies above zero, so the result must be exactly 1, without a
    // tolerance.
    EXPECT_EQ(FProbabilityUnguarded(0, 1, 4), 1);
    EXPECT_THROW(FProbabilityUnguarded(-0.1L, 1, 4), EFDistributionInputException);
}

TEST(NumericRoutinesStudentT, SeriesSumsEveryOtherTerm)
{
    // 1 + 0.5*1/2 (0.25) + 0.25*0.5*3/4 (0.09375) + 0.09375*0.5*5/6 (0.0390625)
    EXPECT_DOUBLE_EQ(static_cast<double>(StudentTSeries(0.5L, 1, 5, -1)), 1.3828125);
    // The start index 2 is already past the end index 1, so no further term is added and the
    // leading 1 is the whole sum.
    EXPECT_DOUBLE_EQ(static_cast<double>(StudentTSeries(0.5L, 2, 1, -1)), 1.0);
}

TEST(NumericRoutinesStudentT, ProbabilityMatchesIndependentValues)
{
    // SciPy 1.10: 2 * stats.t.sf(t, n)
    const struct
    {
        // The sign of t must not matter: the row for -4.3 expects the two-tailed value of 4.3,
        // about 0.05, whereas doubling the upper tail at -4.3 itself would give about 1.95.
        Extended t;
        int32_t n;
        double expected;
    } cases[] = {
        {1.0L, 1, 0.5},
        {2.228L, 10, 0.05001177181711133},
        {2.0L, 2, 0.1835034190722739},
        {1.5L, 3, 0.23058386524482283},
        {3.0L, 5, 0.03009924789746257},
        {0.7L, 8, 0.5037710520185448},
        {2.5L, 25, 0.019343127569942695},
        {-4.3L, 2, 0.050057154117091586},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(StudentTProbability(c.t, c.n)), c.expected, 1e-13)
            << static_cast<double>(c.t) << " " << c.n;

    for (int n = 1; n <= 40; ++n)
        for (const long double t : {0.0L, 0.3L, 1.1L, 2.0L, 4.5L, 12.0L}) {
            const boost::math::students_t_distribution<long double> dist(n);
            // Doubling the upper tail is valid because the grid holds no negative t; at t = 0 it
            // gives 2 * 0.5 = 1.
            const long double expected = 2 * boost::math::cdf(boost::math::complement(dist, t));
            EXPECT_NEAR(static_cast<double>(StudentTProbability(t, n)), static_cast<double>(expected), 1e-13)
                << static_cast<double>(t) << " " << n;
        }
}

TEST(NumericRoutinesStudentT, ProbabilityRefusesDegreesOfFreedomBelowOne)
{
    // Zero and negative degrees of freedom are reported by different exception classes, and both
    // pairings are fixed here.
    EXPECT_THROW(StudentTProbability(1, 0), EZeroDivide);
    EXPECT_THROW(StudentTProbability(1, -3), EInvalidOp);
}

TEST(NumericRoutinesStudentT, CriticalValueByBisection)
{
    // The bisection stops with a step of 1e-6 in 1 / (1 + t), so it gives
    // 2.22816 and 12.7065 where the exact quantiles are 2.228139 and 12.706205.
    EXPECT_NEAR(static_cast<double>(StudentTCriticalValue(0.05L, 10)), 2.22816, 0.000005);
    EXPECT_NEAR(static_cast<double>(StudentTCriticalValue(0.05L, 1)), 12.7065, 0.00005);

    // One degree of freedom is left out for p = 0.01. The quantile there is about 63.7, where a
    // step of 1e-6 in 1 / (1 + t) already moves t by about 0.004, close to the allowed 0.0064.
    for (const long double p : {0.01L, 0.05L, 0.1L, 0.2L, 0.5L, 0.9L})
        for (int n = (p < 0.05L ? 2 : 1); n <= 40; ++n) {
            const boost::math::students_t_distribution<long double> dist(n);
            // The two-tailed p is split evenly between the tails, so p = 0.05 asks Boost for the
            // point with 0.025 above it.
            const double expected =
                static_cast<double>(boost::math::quantile(boost::math::complement(dist, p / 2)));
            const double actual = static_cast<double>(StudentTCriticalValue(p, n));
            EXPECT_NEAR(actual, expected, 1e-4 * expected) << static_cast<double>(p) << " " << n;
        }
}
