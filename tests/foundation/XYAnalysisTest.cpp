/*
 * Tests running statistics over x/y pairs: sums, extremes, means, spread, confidence limits and a
 * least-squares line. Pairs go in through the editable view between Initialise and Finalise, and
 * the results are read from the locked view afterwards. Expected figures come from hand-checkable
 * data or from independent calculations, with tolerances fitted to the rounding involved. The last
 * test fixes what happens with no pairs, a single pair or an unsupported aggregate.
 */
#include "foundation/core/XYAnalysis.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Initialise starts the sums afresh, so one container can be fed several data sets in turn.
// Results are meant to be read once Finalise has run.
void Feed(TXYAnalysisContainer& c, const std::vector<std::pair<Extended, Extended>>& pairs)
{
    c.Editable()->Initialise();
    for (const auto& [x, y] : pairs)
        c.Editable()->Update(x, y);
    c.Editable()->Finalise();
}

} // namespace

TEST(XYAnalysis, StraightLineThroughTheOrigin)
{
    TXYAnalysisContainer c;
    Feed(c, {{1, 2}, {2, 4}, {3, 6}});
    const TXYAnalysisReadOnly* a = c.Locked();
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(a->SumX(), 6);
    // The points lie on y = 2x, so the sums can be checked by hand: 1 + 4 + 9 = 14 here, and 2 + 8
    // + 18 = 28 for the products.
    EXPECT_EQ(a->SumXX(), 14);
    EXPECT_EQ(a->SumY(), 12);
    EXPECT_EQ(a->SumYY(), 56);
    EXPECT_EQ(a->SumXY(), 28);
    EXPECT_EQ(a->MeanX(), 2);
    EXPECT_EQ(a->MeanY(), 4);
    // The spread divides by n - 1: the squared distances from the mean 2 add up to 2, and 2 / 2
    // gives 1.
    EXPECT_EQ(a->SDX(), 1);
    EXPECT_EQ(a->SDY(), 2);
    // 1 / sqrt(3) and 2 / sqrt(3)
    EXPECT_NEAR(static_cast<double>(a->SEMX()), 0.5773502691896258, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->SEMY()), 1.1547005383792517, 1e-15);

    // Starting at -1 shows that the call writes both results, the zero intercept included.
    Extended slope = -1;
    Extended intercept = -1;
    a->getLinearRegression(slope, intercept);
    EXPECT_EQ(slope, 2);
    EXPECT_EQ(intercept, 0);

    // Limits are the mean plus or minus a factor times the standard deviation or the standard
    // error: 1.96 for 95, 2.57 for 99 and 3.39 for 999. The lower SD limit of y, for example, is 4
    // - 1.96 * 2 = 0.08.
    const struct
    {
        const char* name;
        Extended actual;
        double expected;
    } values[] = {
        {"getValueX(atMin)", a->getValueX(atMin), 1},
        {"getValueX(atMax)", a->getValueX(atMax), 3},
        {"getValueX(atTotal)", a->getValueX(atTotal), 6},
        {"getValueX(atCount)", a->getValueX(atCount), 3},
        {"getValueX(atU95CISDN)", a->getValueX(atU95CISDN), 2 + 1.96},
        {"getValueY(atMin)", a->getValueY(atMin), 2},
        {"getValueY(atMean)", a->getValueY(atMean), 4},
        {"getValueY(atMax)", a->getValueY(atMax), 6},
        {"getValueY(atTotal)", a->getValueY(atTotal), 12},
        {"getValueY(atL95CISDN)", a->getValueY(atL95CISDN), 4 - 3.92},
        {"Upper95SDNormalY", a->Upper95SDNormalY(), 7.92},
        {"Lower95SEMNormalX", a->Lower95SEMNormalX(), 2 - 1.96 * 0.5773502691896258},
        {"Upper99SEMNormalY", a->Upper99SEMNormalY(), 4 + 2.57 * 1.1547005383792517},
        {"Upper999SEMNormaly", a->Upper999SEMNormaly(), 4 + 3.39 * 1.1547005383792517},
        {"Lower999SEMNormalY", a->Lower999SEMNormalY(), 4 - 3.39 * 1.1547005383792517},
    };
    for (const auto& v : values)
        EXPECT_NEAR(static_cast<double>(v.actual), v.expected, 1e-14) << v.name;
}

TEST(XYAnalysis, RegressionMatchesIndependentFit)
{
    TXYAnalysisContainer c;
    Extended slope = 0;
    Extended intercept = 0;

    // SciPy 1.10: stats.linregress([1, 2, 4, 5, 8], [3.1, 4.9, 9.2, 10.8, 17.5])
    Feed(c, {{1, 3.1L}, {2, 4.9L}, {4, 9.2L}, {5, 10.8L}, {8, 17.5L}});
    // By hand: the means are 4 and 9.1, Sxx is 30 and Sxy is 61.7, so the slope is 61.7 / 30 and
    // the intercept 9.1 - 4 * 2.05667 = 0.87333.
    c.Locked()->getLinearRegression(slope, intercept);
    EXPECT_NEAR(static_cast<double>(slope), 2.056666666666667, 1e-14);
    EXPECT_NEAR(static_cast<double>(intercept), 0.8733333333333313, 1e-13);

    // Readings over four days, x as day counts. Sxx = 18.3621875 is rounded to
    // single precision (18.3621883392334) before the division, which moves
    // the slope from the exact -5.480351946 to the figures below (Python 3,
    // fractions.Fraction for the sums, numpy.float32 for the rounding).
    Feed(c,
        {{45000.25L, 410}, {45000.75L, 395}, {45001.3L, 420}, {45002.1L, 388}, {45002.9L, 402},
            {45003.4L, 376}, {45004.05L, 399}, {45004.8L, 381}});
    c.Locked()->getLinearRegression(slope, intercept);
    // The tolerance is far smaller than the shift caused by the rounding, about 2.5e-7, so this
    // check fails if Sxx is kept in full precision.
    EXPECT_NEAR(static_cast<double>(slope), -5.480351695608479, 1e-12);
    // The intercept magnifies a slope error by the mean of x, about 45002, which is why its
    // tolerance is wider. The rounding of Sxx alone moves it by about 0.011.
    EXPECT_NEAR(static_cast<double>(intercept), 247025.5939118377, 1e-6);
    // Python statistics.stdev / mean of the same values. The one-pass sums
    // lose about ten digits of x's spread to cancellation at day counts near
    // 45000.
    EXPECT_NEAR(static_cast<double>(c.Locked()->SDX()), 1.6196202156247053, 1e-9);
    EXPECT_NEAR(static_cast<double>(c.Locked()->SDY()), 14.66714014387263, 1e-12);
    EXPECT_NEAR(static_cast<double>(c.Locked()->MeanX()), 45002.44375, 1e-10);
    EXPECT_EQ(c.Locked()->MeanY(), 396.375L);

    // All x equal: Sxx is 0, so the slope is 0 and the intercept the mean of y.
    Feed(c, {{45001, 300}, {45001, 310}, {45001, 350}});
    c.Locked()->getLinearRegression(slope, intercept);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(intercept, 320);
    EXPECT_EQ(c.Locked()->SDX(), 0);
}

TEST(XYAnalysis, NoPairsAndUnsupportedAggregates)
{
    TXYAnalysisContainer c;
    Feed(c, {});
    const TXYAnalysisReadOnly* a = c.Locked();
    // With nothing fed in, these results are 0 rather than an error. The regression raises
    // instead, unlike the case of equal x values, which yields a slope of 0.
    for (Extended v :
        {a->MinX(), a->MaxX(), a->MinY(), a->MaxY(), a->MeanX(), a->MeanY(), a->SDX(), a->SEMY()})
        EXPECT_EQ(v, 0);

    // The aggregate selectors accept only part of the range: atSD is refused although SDX exists,
    // and the upper 95 limit is served from the standard deviation but not from the standard
    // error.
    const struct
    {
        std::function<void()> call;
        const char* message;
    } failures[] = {
        {[a] {
             Extended s;
             Extended i;
             a->getLinearRegression(s, i);
         },
            "TXYAnalysis.getLinearRegression: Divide by Zero"},
        {[a] { a->getValueX(atSD); }, "TXYAnalysis.getValueX: Unsupported aggregate type."},
        {[a] { a->getValueX(atU95CISEMN); }, "TXYAnalysis.getValueX: Unsupported aggregate type."},
        {[a] { a->getValueY(atMode); }, "TXYAnalysis.getValueY: Unsupported aggregate type."},
    };
    for (const auto& f : failures) {
        try {
            f.call();
            // Reached only if the call returns normally. It records a failure without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "no exception: " << f.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(f.message));
        }
    }

    // One pair leaves n - 1 at zero, and the spread is then reported as 0. The negative y also
    // shows that the maximum is taken from the data: starting from 0 would give 0, not -2.
    Feed(c, {{4, -2}});
    EXPECT_EQ(a->MeanX(), 4);
    EXPECT_EQ(a->MinY(), -2);
    EXPECT_EQ(a->MaxY(), -2);
    EXPECT_EQ(a->SDX(), 0);
    EXPECT_EQ(a->SEMY(), 0);
}
