#include "analysis/ShiftData.h"

#include <gtest/gtest.h>

TEST(ShiftData, RoutesReadingsSleepsWorksAndDiurnalVariationsByKindOfDay)
{
    TShiftData data;
    data.Initialise();
    data.UpdateReading(tsNo, osRest, 500);
    data.UpdateReading(tsYes, osDay, 460);
    data.UpdateReading(tsYes, osNight, 440);
    data.UpdateReading(tsNotSure, osBlank, 999);
    const TAverageEverythingByDay day(0);
    for (TarvoShiftType shift : {osRest, osDay, osAfternoon, osBlank, osGenericWork}) {
        data.UpdateSleeps(day, shift);
        data.UpdateWorks(day, shift);
    }
    data.UpdateDV({4, 5}, osAfternoon, tsYes);
    data.UpdateDV({2, 3}, osRest, tsNo);
    data.UpdateDV({6, 7}, osBlank, tsNotSure);
    TPeriodListContainer periods;
    data.Finalise(*periods.Locked());

    EXPECT_EQ(data.RestPef().Count(), 1);
    EXPECT_EQ(data.WorkPef().Count(), 2);
    EXPECT_DOUBLE_EQ(data.WorkPef().Mean(), 450);
    EXPECT_EQ(data.DayPef().Count(), 1);
    EXPECT_EQ(data.AfternoonPef().Count(), 0);
    EXPECT_EQ(data.NightPef().Count(), 1);

    EXPECT_EQ(data.RestSleeps().Count(), 1);
    EXPECT_EQ(data.WorkSleeps().Count(), 2);
    EXPECT_EQ(data.DaySleeps().Count(), 1);
    EXPECT_EQ(data.AfternoonSleeps().Count(), 1);
    EXPECT_EQ(data.NightSleeps().Count(), 0);
    EXPECT_EQ(data.WorkWorks().Count(), 2);
    EXPECT_EQ(data.DayWorks().Count(), 1);
    EXPECT_EQ(data.AfternoonWorks().Count(), 1);

    EXPECT_EQ(data.DVsWholeRecord().WholeRecord().Count(), 3);
    EXPECT_DOUBLE_EQ(data.DVsWholeRecord().WholeRecord().Mean(), 4);
    EXPECT_DOUBLE_EQ(data.DVsWholeRecord().Work().Mean(), 4);
    EXPECT_DOUBLE_EQ(data.DVsWholeRecord().Afternoon().Mean(), 4);
    EXPECT_DOUBLE_EQ(data.DVsWholeRecord().Rest().Mean(), 2);
    EXPECT_DOUBLE_EQ(data.DVsPredicted().WholeRecord().Mean(), 5);
    EXPECT_DOUBLE_EQ(data.DVsPredicted().Afternoon().Mean(), 5);
    EXPECT_DOUBLE_EQ(data.DVsPredicted().Rest().Mean(), 3);
    EXPECT_EQ(data.DVsPredicted().Day().Count(), 0);
}
