/*
 * Tests how analysed days are grouped into periods, how three periods in a row form a complex, and
 * how complexes are scored. The fixture runs the day specifications through the period list and
 * then the complex list while it is constructed, so the tests only read finished results. Expected
 * numbers follow from the daily minimum, mean and maximum in each specification. The last two
 * tests call the scoring functions directly and need no fixture.
 */
#include "analysis/ComplexScores.h"
#include "analysis/Complexes.h"
#include "analysis/Periods.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/ListIndexError.h"
#include "tests/analysis/PeriodsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The seven days of the analysis fixture: rest, rest, three work days, rest, rest.
const std::vector<TDaySpec> RRWWWRR{{R, 500, 510, 520}, {R, 490, 500, 510}, {W, 460, 470, 480},
    {W, 450, 460, 470}, {W, 440, 450, 460}, {R, 480, 490, 500}, {R, 500, 510, 520}};

} // namespace

TEST(Periods, RunsOfEqualWorkingFlagWithDailyStatistics)
{
    TPeriodsFixture f(RRWWWRR);
    ASSERT_EQ(f.Periods().Count(), 3);
    // Each pair is a first day and a length, with days counted from 0: rest on 0 and 1, work on 2
    // to 4, rest on 5 and 6.
    const std::vector<std::pair<int, int>> spans{{0, 2}, {2, 3}, {5, 2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.Periods().getByIndex(k).FirstDay(), spans[k].first);
        EXPECT_EQ(f.Periods().getByIndex(k).Length(), spans[k].second);
        // The fixture runs no quality check, so the flag is false even for the three-day work
        // period.
        EXPECT_FALSE(f.Periods().getByIndex(k).Quality());
    }
    const TOnePeriod& work = f.Periods().getByIndex(1);
    EXPECT_EQ(work.Working(), tsYes);
    EXPECT_EQ(work.LastDay(), 4);
    // Means holds the daily means, Maxs the daily maxima, Mins the minima.
    EXPECT_DOUBLE_EQ(work.Means().Mean(), 460);
    // The daily means are 470, 460 and 450, the maxima 480, 470 and 460, the minima 460, 450 and
    // 440.
    EXPECT_DOUBLE_EQ(work.Means().Max(), 470);
    EXPECT_DOUBLE_EQ(work.Maxs().Mean(), 470);
    EXPECT_DOUBLE_EQ(work.Maxs().Min(), 460);
    EXPECT_DOUBLE_EQ(work.Mins().Min(), 440);
    EXPECT_DOUBLE_EQ(work.StartDT(), 45721);
    // The last day ends one millisecond before the next midnight, and the period takes over that
    // end.
    EXPECT_DOUBLE_EQ(work.EndDT(), 45724 - 1.0 / 86400000);
}

TEST(Periods, LookupByDateAndByDayIndex)
{
    TPeriodsFixture f(RRWWWRR);
    int startat = 0;
    // Noon of day 3 lies in period 1. The start index is both input and result: a hit stores the
    // index found, a miss leaves it unchanged.
    ASSERT_EQ(f.Periods().getByDate(startat, 45722.5), &f.Periods().getByIndex(1));
    EXPECT_EQ(startat, 1);
    // Searching from a later period does not look back.
    startat = 2;
    EXPECT_EQ(f.Periods().getByDate(startat, 45722.5), nullptr);
    EXPECT_EQ(startat, 2);
    // A start beyond the three periods gives null rather than an exception.
    startat = 5;
    EXPECT_EQ(f.Periods().getByDate(startat, 45719.5), nullptr);
    EXPECT_EQ(startat, 5);

    startat = 0;
    ASSERT_EQ(f.Periods().getByDayIndex(6, startat), &f.Periods().getByIndex(2));
    EXPECT_EQ(startat, 2);
    startat = 0;
    EXPECT_EQ(f.Periods().getByDayIndex(7, startat), nullptr);
    EXPECT_EQ(startat, 0);
    EXPECT_THROW(f.Periods().getByIndex(3), Exception);
}

TEST(Complexes, RestWorkRestScoresMatchHandTotals)
{
    TPeriodsFixture f(RRWWWRR);
    ASSERT_EQ(f.Complexes().Count(), 1);
    // A reference cast throws when the object is of another class, so a complex of the wrong kind
    // fails the test here.
    const auto& c = dynamic_cast<const TOneRWRComplex&>(f.Complexes().getByIndex(0));
    EXPECT_EQ(c.ComplexType(), 0);
    EXPECT_EQ(c.ShortComplexDesc(), "Rest-Work-Rest");
    const std::vector<Extended> inputs{c.a(), c.b(), c.c(), c.d(), c.e(), c.f(), c.g(), c.h()};
    EXPECT_EQ(inputs, (std::vector<Extended>{505, 470, 510, 470, 460, 500, 450, 510}));
    const std::vector<Extended> diffs{c.amb(), c.cmd(), c.ame(), c.fmg(), c.hmd()};
    EXPECT_EQ(diffs, (std::vector<Extended>{35, 40, 45, 50, 40}));
    // Totals by exact decimal arithmetic (complex_expectations.py).
    const std::vector<Extended> totals{-3.343, -0.607, 0.675, 2.834};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(c.getTotal(k), totals[k], 1e-9) << k;
    // The fourth total, 2.834, is the largest of the four, and the class is 4.
    EXPECT_EQ(c.Quillance2(), 4);
    // Every coefficient row: coefficient times difference, the constant last.
    const std::vector<std::vector<float>> terms{
        {-4.515f, 1.36f, 4.905f, -1.5f, -1.52f, -2.073f},
        {-4.48f, 0.8f, 5.85f, 0.05f, -0.72f, -2.107f},
        {-4.34f, -0.44f, 7.92f, 0.05f, 0.12f, -2.635f},
        {-6.23f, 1.28f, 14.715f, -2.15f, 0.12f, -4.901f},
    };
    // Each row adds up to its total above: -4.515 + 1.36 + 4.905 - 1.5 - 1.52 - 2.073 = -3.343.
    // Entries run from 0 to 5, which is why 6 raises below.
    for (int row = 0; row < 4; ++row)
        for (int entry = 0; entry < 6; ++entry)
            EXPECT_FLOAT_EQ(c.getCoeff(row, entry), terms[row][entry]) << row << "," << entry;
    EXPECT_THROW(c.getCoeff(0, 6), ERangeError);
    EXPECT_THROW(c.getPeriod(3), ERangeError);
}

TEST(Complexes, WorkRestWorkScoresMatchHandTotals)
{
    TPeriodsFixture f({{W, 440, 450, 460}, {W, 420, 430, 450}, {R, 480, 490, 500}, {R, 490, 500, 520},
        {W, 430, 440, 455}, {W, 410, 425, 445}});
    ASSERT_EQ(f.Complexes().Count(), 1);
    const auto& c = dynamic_cast<const TOneWRWComplex&>(f.Complexes().getByIndex(0));
    EXPECT_EQ(c.ComplexType(), 1);
    EXPECT_EQ(c.LongComplexDesc(), "Work-Rest-Work");
    const std::vector<Extended> inputs{c.a(), c.b(), c.c(), c.d(), c.e(), c.f(), c.g(), c.h(), c.i(), c.j()};
    EXPECT_EQ(inputs, (std::vector<Extended>{495, 450, 430, 440, 485, 455, 430, 440, 510, 450}));
    const std::vector<Extended> diffs{c.amb(), c.amc(), c.amd(), c.emf(), c.amg(), c.emh(), c.imj()};
    EXPECT_EQ(diffs, (std::vector<Extended>{45, 65, 55, 30, 65, 45, 60}));
    const std::vector<Extended> totals{-4.490, -0.034, 2.836, 3.720};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(c.getTotal(k), totals[k], 1e-9) << k;
    EXPECT_EQ(c.Quillance2(), 4);
    // Row 3 (function 3) term by term, the constant last.
    const std::vector<float> row2{-1.35f, 4.225f, -1.375f, 0.06f, 2.08f, -0.675f, 3.36f, -3.489f};
    // The seven terms and the constant add up to 2.836, the third total. The first term is the
    // difference 45 times -0.03.
    for (int entry = 0; entry < 8; ++entry)
        EXPECT_FLOAT_EQ(c.getCoeff(2, entry), row2[entry]) << entry;
}

TEST(Complexes, WhichWindowsBecomeComplexes)
{
    struct TCase
    {
        const char* name;
        std::vector<TDaySpec> days;
        int periods;
        std::vector<int> types; // complex types in order
        std::vector<int> firstPeriods;
    };
    // Windows of three overlap, so four alternating periods give two complexes. In the blank day
    // case all three windows contain the blank period 2. In the next case the empty work period 1
    // blocks windows 0 and 1 and leaves window 2.
    const std::vector<TCase> cases{
        {"W R W R gives both kinds",
            {{W, 400, 410, 420}, {R, 450, 460, 470}, {W, 400, 410, 420}, {R, 450, 460, 470}}, 4, {1, 0},
            {0, 1}},
        {"a blank day splits a run and blocks its windows",
            {{R, 450, 460, 470}, {W, 400, 410, 420}, {B}, {W, 400, 410, 420}, {R, 450, 460, 470}}, 5, {}, {}},
        {"a work period without readings blocks its windows",
            {{R, 450, 460, 470}, {W}, {W}, {R, 450, 460, 470}, {W, 400, 410, 420}, {R, 450, 460, 470}}, 5,
            {0}, {2}},
        {"fewer than three periods", {{R, 450, 460, 470}, {W, 400, 410, 420}}, 2, {}, {}},
    };
    for (const TCase& c : cases) {
        TPeriodsFixture f(c.days);
        EXPECT_EQ(f.Periods().Count(), c.periods) << c.name;
        ASSERT_EQ(f.Complexes().Count(), static_cast<int>(c.types.size())) << c.name;
        for (size_t k = 0; k < c.types.size(); ++k) {
            EXPECT_EQ(f.Complexes().getByIndex(static_cast<int>(k)).ComplexType(), c.types[k]) << c.name;
            EXPECT_EQ(f.Complexes().getByIndex(static_cast<int>(k)).getPeriod(0), c.firstPeriods[k])
                << c.name;
        }
    }
}

TEST(ComplexScores, WeightedMeansAndLinkedWindowsOfThree)
{
    struct TCase
    {
        const char* name;
        std::vector<TComplexScoreInput> complexes;
        TComplexScores expected;
    };
    // A complex: class, quality, first and second period index.
    const std::vector<TCase> cases{
        {"none", {}, {0, 0, 0, 0}},
        {"1, 3, 3 weigh the 1 twice", {{1, false, 0, 1}, {3, false, 1, 2}, {3, false, 2, 3}}, {2, 0, 2, 0}},
        {"2, 3", {{2, true, 0, 1}, {3, true, 1, 2}}, {2.5f, 2.5f, 0, 0}},
        {"unlinked windows are not counted",
            {{4, true, 0, 1}, {4, true, 1, 2}, {2, true, 3, 4}, {2, true, 4, 5}},
            {10.0f / 3, 10.0f / 3, 0, 0}},
        {"best window; quality windows need three quality complexes",
            {{2, true, 0, 1}, {2, true, 1, 2}, {2, true, 2, 3}, {3, false, 3, 4}}, {2.25f, 2, 7.0f / 3, 2}},
    };
    // Classes 1 and 4 weigh twice, 2 and 3 once: 1, 3, 3 gives (2 + 3 + 3) / 4 = 2, and 4, 4, 2, 2
    // gives 20 / 6. Complexes are linked when the second period of one is the first of the next,
    // so going from 2 to 3 breaks the chain. In the last case the two windows average 2 and 7/3,
    // and the larger is reported.
    for (const TCase& c : cases) {
        const TComplexScores s = CalculateComplexScores(c.complexes);
        EXPECT_FLOAT_EQ(s.Quillance2, c.expected.Quillance2) << c.name;
        EXPECT_FLOAT_EQ(s.Quillance2QualityComplexesOnly, c.expected.Quillance2QualityComplexesOnly)
            << c.name;
        EXPECT_FLOAT_EQ(s.Quillance2Max3Complex, c.expected.Quillance2Max3Complex) << c.name;
        EXPECT_FLOAT_EQ(s.Quillance2Max3QualityComplex, c.expected.Quillance2Max3QualityComplex) << c.name;
    }
}

TEST(ComplexScores, RestMinusWork)
{
    // Predicted is the difference as a percentage of the third argument: 20 / 500 gives 4. When
    // that argument is 0 only the percentage becomes 0; when the work value is 0 both results do.
    const TRestMinusWork a = CalculateRestMinusWork(400, 380, 500);
    EXPECT_FLOAT_EQ(a.WR, 20);
    EXPECT_FLOAT_EQ(a.Predicted, 4);
    const TRestMinusWork b = CalculateRestMinusWork(400, 380, 0);
    EXPECT_FLOAT_EQ(b.WR, 20);
    EXPECT_EQ(b.Predicted, 0);
    const TRestMinusWork c = CalculateRestMinusWork(400, 0, 500);
    EXPECT_EQ(c.WR, 0);
    EXPECT_EQ(c.Predicted, 0);
}
