#include "foundation/core/SignificantDrop.h"
#include "foundation/core/OneWayAnova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The rest days' values by group, the level, the days compared and what
// tests/data/foundation/significant_drop_expected.py works out for them.
struct TDropCase
{
    const char* name;
    std::vector<std::vector<Extended>> groups;
    Extended prob;
    int nWork;
    int nRest;
    double tStat;
    double drop;
};

void PrintTo(const TDropCase& c, std::ostream* os)
{
    *os << c.name;
}

class SignificantDrops : public testing::TestWithParam<TDropCase>
{ };

} // namespace

TEST_P(SignificantDrops, AreTheLeastSignificantDifferenceOfTheRestDays)
{
    const TDropCase& c = GetParam();
    TOneWayAnovaContainer anova;
    anova.Editable()->Initialise(static_cast<int32_t>(c.groups.size()));
    for (size_t g = 0; g < c.groups.size(); ++g)
        for (const Extended v : c.groups[g])
            anova.Editable()->Update(static_cast<int32_t>(g), v);
    anova.Editable()->Finalise();

    const TSignificantDropTest test(*anova.Locked(), c.prob);
    // The t is found by bisection on v = 1 / (1 + t), which ends with v within
    // about 2e-6 of the exact one; t moves by (1 + t)^2 times as much.
    const double tolerance = 2e-6 * (1 + c.tStat) * (1 + c.tStat);
    EXPECT_NEAR(static_cast<double>(test.TStat()), c.tStat, tolerance);
    EXPECT_NEAR(static_cast<double>(test.Drop(c.nWork, c.nRest)), c.drop, tolerance * c.drop / c.tStat);
}

INSTANTIATE_TEST_SUITE_P(Table, SignificantDrops,
    testing::Values(
        // Within mean square 1 on 4 degrees of freedom; t of a one-sided 5 % level.
        TDropCase{"TwoGroupsOneComparison", {{1, 2, 3}, {4, 5, 6}}, 0.95L, 3, 3, 2.131846786, 1.740645612},
        // Within mean square 750 / 6 = 125; the level of one of three comparisons.
        TDropCase{"ThreeGroupsThreeComparisons", {{400, 420, 410}, {380, 390}, {450, 470, 460, 440}},
            std::pow(0.95L, 1.0L / 3), 2, 5, 2.736226982, 25.595059750},
        // Within mean square 8 on 1 degree of freedom.
        TDropCase{"OneDegreeOfFreedom", {{10, 14}, {20}}, 0.975L, 1, 2, 12.706204736, 44.015584349},
        TDropCase{"TwelveComparisons",
            {{500, 507, 514, 521, 505, 512, 519, 503, 510, 517, 501, 508},
                {480, 485, 490, 495, 483, 488, 493, 481, 486, 491, 496, 484}},
            std::pow(0.95L, 1.0L / 12), 6, 9, 2.888334590, 9.489575869}),
    [](const testing::TestParamInfo<TDropCase>& info) { return std::string(info.param.name); });
