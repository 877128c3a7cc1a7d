/*
 * Feeds days one at a time into lists indexed by a day number, and checks which entry a day
 * reaches and what the entry averages. The rest and work lists take the second argument of Update
 * as that number, the shift lists the fifth; day n lands in entry n - 1. Where means are checked,
 * Finalise comes first. The last test covers plain means kept by shift and their copying.
 */
#include "analysis/AverageDayOfPeriod.h"
#include "analysis/MeanExtendedByShift.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

TEST(AverageDayOfPeriod, GapsGetEmptyEntries)
{
    TAverageDayOfPeriodByShift byShift;
    byShift.Initialise();
    byShift.Update(tsNo, 1, {10, 20}, 400, 1, osRest);
    byShift.Update(tsNo, 4, {30, 40}, 500, 4, osRest);
    // Day 1 again, after day 4: a lower number may follow a higher one. Entry 0 then averages (400
    // + 420) / 2 = 410.
    byShift.Update(tsNo, 1, {20, 30}, 420, 1, osRest);
    // A day without readings changes nothing.
    byShift.Update(tsNo, 6, {0, 0}, 0, 6, osRest);
    byShift.Finalise();

    const auto& rest = byShift.Rest();
    // Days 1 and 4 give four entries; day 6 has no readings and so does not lengthen the list.
    ASSERT_EQ(rest.Count(), 4);
    EXPECT_EQ(rest.getByIndex(0)->NumDays(), 2);
    EXPECT_DOUBLE_EQ(rest.getByIndex(0)->Pef().Mean(), 410);
    EXPECT_DOUBLE_EQ(rest.getByIndex(0)->MeanDVWR().Mean(), 15);
    EXPECT_DOUBLE_EQ(rest.getByIndex(0)->MeanDVP().Mean(), 25);
    for (int i : {1, 2}) {
        EXPECT_EQ(rest.getByIndex(i)->NumDays(), 0);
        EXPECT_EQ(rest.getByIndex(i)->Pef().Count(), 0);
    }
    EXPECT_EQ(rest.getByIndex(3)->NumDays(), 1);
    EXPECT_DOUBLE_EQ(rest.getByIndex(3)->Pef().Mean(), 500);
    EXPECT_EQ(byShift.Work().Count(), 0);
    EXPECT_THROW(rest.getByIndex(4), Exception);
}

TEST(AverageDayOfPeriod, InitialiseStartsAgainFromNoDays)
{
    TAverageDayOfPeriodByShift byShift;
    // The same days go in twice; if Initialise kept the first pass, the counts of 1 below would be
    // 2.
    for (int pass = 0; pass < 2; ++pass) {
        byShift.Initialise();
        byShift.Update(tsNo, 1, {10, 20}, 400, 1, osRest);
        byShift.Update(tsYes, 1, {10, 20}, 380, 1, osDay);
        byShift.Update(tsYes, 2, {10, 20}, 370, 2, osDay);
        byShift.Finalise();
    }
    ASSERT_EQ(byShift.Rest().Count(), 1);
    EXPECT_EQ(byShift.Rest().getByIndex(0)->NumDays(), 1);
    ASSERT_EQ(byShift.Work().Count(), 2);
    EXPECT_EQ(byShift.Work().getByIndex(1)->NumDays(), 1);
    EXPECT_EQ(byShift.Day().getByIndex(0)->NumDays(), 1);
    EXPECT_DOUBLE_EQ(byShift.Day().getByIndex(1)->Pef().Mean(), 370);
}

TEST(AverageDayOfPeriod, RoutingByWorkingFlagAndShift)
{
    TAverageDayOfPeriodByShift byShift;
    byShift.Update(tsYes, 2, {}, 400, 1, osGenericWork);
    byShift.Update(tsYes, 3, {}, 400, 2, osDay);
    byShift.Update(tsYes, 1, {}, 400, 1, osAfternoon);
    byShift.Update(tsYes, 1, {}, 400, 3, osNight);
    // A day of tsNotSure is neither rest nor work: Rest stays empty, and entry 0 of Work counts
    // just the two tsYes days numbered 1.
    byShift.Update(tsNotSure, 1, {}, 400, 1, osBlank);
    EXPECT_EQ(byShift.Work().Count(), 3);
    EXPECT_EQ(byShift.Work().getByIndex(0)->NumDays(), 2);
    EXPECT_EQ(byShift.Work().getByIndex(1)->NumDays(), 1);
    EXPECT_EQ(byShift.Rest().Count(), 0);
    EXPECT_EQ(byShift.Day().Count(), 2);
    EXPECT_EQ(byShift.Day().getByIndex(1)->NumDays(), 1);
    EXPECT_EQ(byShift.Afternoon().Count(), 1);
    // One night gives three entries, as its shift number is 3, though it is day 1 for the work
    // list.
    EXPECT_EQ(byShift.Night().Count(), 3);
    EXPECT_EQ(byShift.Night().getByIndex(2)->NumDays(), 1);
}

TEST(MeanExtendedByShift, InitialiseFinaliseAndCopy)
{
    TMeanExtendedByShiftContainer a;
    const auto& e = *a.Editable();
    e.Initialise();
    e.WholeRecord().Update(6.5);
    e.WholeRecord().Update(7.5);
    e.Rest().Update(7.5);
    e.Night().Update(22);
    e.Finalise();
    TMeanExtendedByShiftContainer b;
    // The target was never initialised: the copy has to bring the counts as well as the means.
    b.Editable()->Copy(*a.Locked());
    const auto& r = *b.Locked();
    EXPECT_DOUBLE_EQ(r.WholeRecord().Mean(), 7);
    EXPECT_EQ(r.WholeRecord().Count(), 2);
    EXPECT_DOUBLE_EQ(r.Rest().Mean(), 7.5);
    EXPECT_DOUBLE_EQ(r.Night().Mean(), 22);
    EXPECT_EQ(r.Work().Count(), 0);
    EXPECT_EQ(r.Day().Mean(), 0);
}
