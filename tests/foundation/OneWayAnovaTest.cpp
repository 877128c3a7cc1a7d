/*
 * Checks a one-way analysis of variance against hand calculations and independently computed
 * figures. Observations go in through the container's Editable side and results are read through
 * its Locked side, in the order Initialise, Update per observation, Finalise. Close comparisons
 * are used for computed sums and probabilities, exact ones for counts, degrees of freedom and
 * results that must be precisely 0 or 1. Input that leaves nothing to analyse must clear the
 * results, and a copy must outlive its source.
 */
#include "foundation/core/OneWayAnova.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Initialise needs the number of groups up front, and Update then addresses a group by its
// zero-based index. Several tests call this repeatedly on one container, which relies on
// Initialise discarding the previous run.
void RunAnova(TOneWayAnovaContainer& c, const std::vector<std::vector<Extended>>& groups)
{
    c.Editable()->Initialise(static_cast<int32_t>(groups.size()));
    for (size_t g = 0; g < groups.size(); ++g)
        for (Extended v : groups[g])
            c.Editable()->Update(static_cast<int32_t>(g), v);
    c.Editable()->Finalise();
}

// A cleared analysis has no groups left and zero in all its figures, the probability included, so
// 0 there does not by itself mean a significant result.
void ExpectCleared(const TOneWayAnovaReadOnly* a)
{
    EXPECT_EQ(a->groups()->Count(), 0);
    for (Extended v :
        {a->totalss(), a->amongss(), a->withinss(), a->amongms(), a->withinms(), a->amongf(), a->amongprob()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(a->amongdf(), 0);
    EXPECT_EQ(a->withindf(), 0);
    EXPECT_EQ(a->totalobservations(), 0);
}

} // namespace

TEST(Anova, TwoGroupsMatchIndependentAnalysis)
{
    TOneWayAnovaContainer c;
    RunAnova(c, {{1, 2, 3}, {4, 5, 6}});
    const TOneWayAnovaReadOnly* a = c.Locked();
    // Sums of squares by hand: grand mean 3.5; total 17.5, among 2 * 3 * 1.5^2.
    EXPECT_NEAR(static_cast<double>(a->totalss()), 17.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->amongss()), 13.5, 1e-15);
    // The rest follows from the two sums: within is 17.5 - 13.5 = 4, with 2 - 1 = 1 and 6 - 2 = 4
    // degrees of freedom. The mean squares are then 13.5 and 1, and F is their quotient.
    EXPECT_NEAR(static_cast<double>(a->withinss()), 4, 1e-15);
    EXPECT_EQ(a->amongdf(), 1);
    EXPECT_EQ(a->withindf(), 4);
    EXPECT_NEAR(static_cast<double>(a->amongms()), 13.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->withinms()), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->amongf()), 13.5, 1e-14);
    // SciPy 1.10: stats.f_oneway([1, 2, 3], [4, 5, 6]) -> F 13.5, p 0.02131164112875672
    EXPECT_NEAR(static_cast<double>(a->amongprob()), 0.02131164112875672, 1e-14);
    EXPECT_EQ(a->totalobservations(), 6);
    ASSERT_EQ(a->groups()->Count(), 2);
    EXPECT_EQ(a->groups()->getByIndex(0)->Mean(), 2);
    EXPECT_EQ(a->groups()->getByIndex(1)->Mean(), 5);
    // The deviations of 4, 5, 6 are -1, 0, 1; dividing their squares' sum 2 by n - 1 = 2 gives 1,
    // so this is the sample deviation.
    EXPECT_EQ(a->groups()->getByIndex(1)->SD(), 1);

    // Finalising twice without new data must give the same figures; sums added on top of the first
    // result would show here.
    c.Editable()->Finalise();
    EXPECT_NEAR(static_cast<double>(a->totalss()), 17.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->amongss()), 13.5, 1e-15);
    EXPECT_EQ(a->totalobservations(), 6);
}

TEST(Anova, UnequalGroupsMatchIndependentAnalysis)
{
    TOneWayAnovaContainer c;
    RunAnova(c, {{410, 425, 398, 440}, {380, 372, 395}, {430, 445, 452, 419, 438}});
    const TOneWayAnovaReadOnly* a = c.Locked();
    // Sums of squares: Python 3 with fractions.Fraction; F and p: SciPy 1.10
    // stats.f_oneway(...) -> F 12.976300966937805, p 0.002230660583655663.
    EXPECT_NEAR(static_cast<double>(a->totalss()), 7504.0, 1e-10);
    EXPECT_NEAR(static_cast<double>(a->amongss()), 5571.783333333334, 1e-10);
    EXPECT_NEAR(static_cast<double>(a->withinss()), 1932.2166666666667, 1e-10);
    EXPECT_EQ(a->amongdf(), 2);
    // Twelve observations less three groups leave 9, so the within mean square is 1932.2167 / 9 =
    // 214.6907.
    EXPECT_EQ(a->withindf(), 9);
    EXPECT_NEAR(static_cast<double>(a->amongms()), 2785.891666666667, 1e-10);
    EXPECT_NEAR(static_cast<double>(a->withinms()), 214.69074074074075, 1e-10);
    EXPECT_NEAR(static_cast<double>(a->amongf()), 12.976300966937801, 1e-11);
    EXPECT_NEAR(static_cast<double>(a->amongprob()), 0.002230660583655663, 1e-13);
    EXPECT_EQ(a->totalobservations(), 12);
}

TEST(Anova, ProbabilityWhereTheFStatisticIsSmallOrZero)
{
    TOneWayAnovaContainer c;
    // Fetched once, before there are any results: the same pointer has to show the outcome of each
    // later run on this container.
    const TOneWayAnovaReadOnly* a = c.Locked();

    // SciPy 1.10: stats.f_oneway([1, 2, 3], [1.2, 2, 2.9]) -> F 0.001934235976789163, p 0.9670283227823852
    RunAnova(c, {{1, 2, 3}, {1.2L, 2, 2.9L}});
    EXPECT_NEAR(static_cast<double>(a->amongf()), 0.001934235976789163, 1e-12);
    EXPECT_NEAR(static_cast<double>(a->amongprob()), 0.9670283227823852, 1e-10);

    // No difference at all: F 0 and probability 1.
    RunAnova(c, {{5, 5}, {5, 5}});
    EXPECT_EQ(a->amongf(), 0);
    EXPECT_EQ(a->amongprob(), 1);
    // 0.1 has no exact binary form, so sums and means may leave tiny remainders. These must not
    // pass for a difference between groups that are equal.
    RunAnova(c, {{0.1L, 0.1L, 0.1L}, {0.1L, 0.1L}, {0.1L, 0.1L}});
    EXPECT_EQ(a->amongprob(), 1);

    // Equal group means with spread inside the groups: among ss exactly 0.
    RunAnova(c, {{1, 3}, {2, 2}});
    EXPECT_EQ(a->amongf(), 0);
    EXPECT_EQ(a->amongprob(), 1);

    // Constant groups that differ: within ms 0 leaves F at 0, but the groups
    // differ beyond doubt.
    RunAnova(c, {{1, 1}, {2, 2}});
    EXPECT_EQ(a->withinms(), 0);
    EXPECT_EQ(a->amongf(), 0);
    EXPECT_EQ(a->amongprob(), 0);
}

TEST(Anova, DegenerateInputClearsTheAnalysis)
{
    TOneWayAnovaContainer c;
    // A single group leaves 1 - 1 = 0 degrees of freedom among groups, and the next run, with one
    // value in each of three groups, leaves 3 - 3 = 0 within them. Both clear the analysis without
    // an exception.
    RunAnova(c, {{1, 2, 3}});
    ExpectCleared(c.Locked());
    RunAnova(c, {{1}, {4}, {9}});
    ExpectCleared(c.Locked());

    // Group 1 gets no observation. Unlike the cases above this raises, naming the group by its
    // zero-based index, and the results must be cleared all the same.
    c.Editable()->Initialise(3);
    c.Editable()->Update(0, 1);
    c.Editable()->Update(0, 2);
    c.Editable()->Update(2, 6);
    try {
        c.Editable()->Finalise();
        ADD_FAILURE() << "no exception";
    } catch (const EVaskDiv0& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TOneWayAnova.Finalise: Group 1 has no data."));
    }
    ExpectCleared(c.Locked());

    c.Editable()->Initialise(2);
    // After Initialise(2) the valid indexes are 0 and 1, so 2 is the first one too high.
    EXPECT_THROW(c.Editable()->Update(2, 1), EVaskListException);
    EXPECT_THROW(c.Editable()->Update(-1, 1), EVaskListException);
}

TEST(Anova, CopyTakesOverResultsAndOwnsItsGroups)
{
    // Held by pointer so that the source can be destroyed before the copy is examined; groups
    // merely shared with it would then be gone.
    auto source = std::make_unique<TOneWayAnovaContainer>();
    RunAnova(*source, {{1, 2, 3}, {4, 5, 6}});
    TOneWayAnovaContainer copy;
    // The target starts with three groups of other data, so anything Copy failed to replace would
    // show up in the counts and sums below.
    RunAnova(copy, {{7, 8}, {9, 9}, {1, 1}});
    copy.Editable()->Copy(*source->Locked());
    source.reset();

    const TOneWayAnovaReadOnly* a = copy.Locked();
    EXPECT_NEAR(static_cast<double>(a->totalss()), 17.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->amongss()), 13.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->withinss()), 4, 1e-15);
    EXPECT_EQ(a->amongdf(), 1);
    EXPECT_EQ(a->withindf(), 4);
    EXPECT_NEAR(static_cast<double>(a->withinms()), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->amongf()), 13.5, 1e-14);
    EXPECT_NEAR(static_cast<double>(a->amongprob()), 0.02131164112875672, 1e-14);
    EXPECT_EQ(a->totalobservations(), 6);
    ASSERT_EQ(a->groups()->Count(), 2);
    EXPECT_EQ(a->groups()->getByIndex(1)->Mean(), 5);
    EXPECT_TRUE(a->groups()->FreeObjects());
}
