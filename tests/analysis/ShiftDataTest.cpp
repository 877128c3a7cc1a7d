/*
 * Checks that figures are sorted by kind of day, first by feeding a TShiftData by hand and then by
 * running the whole analysis on a small record. By hand, the order is Initialise, then the
 * updates, then Finalise, and only then are counts and means read. In the second test the same
 * kind of figures come back through AverageShift() once Calculate has run.
 */
#include "analysis/ShiftData.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <gtest/gtest.h>

TEST(ShiftData, RoutesReadingsSleepsWorksAndDiurnalVariationsByKindOfDay)
{
    TShiftData data;
    data.Initialise();
    // The two tsYes readings, 460 and 440, both count as work (mean 450) and once each under their
    // own shift. The tsNotSure reading of 999 must reach neither rest nor work, where it would
    // shift the count.
    data.UpdateReading(tsNo, osRest, 500);
    data.UpdateReading(tsYes, osDay, 460);
    data.UpdateReading(tsYes, osNight, 440);
    data.UpdateReading(tsNotSure, osBlank, 999);
    const TAverageEverythingByDay day(0);
    // Sleeps and works are sorted by the shift alone, with no work flag. The five calls give one
    // rest sleep and two work sleeps, so osBlank and osGenericWork add nothing to the work count.
    for (TarvoShiftType shift : {osRest, osDay, osAfternoon, osBlank, osGenericWork}) {
        data.UpdateSleeps(day, shift);
        data.UpdateWorks(day, shift);
    }
    // Each pair holds the variation against the whole record, then against predicted. The means
    // over all three are (4 + 2 + 6) / 3 = 4 and (5 + 3 + 7) / 3 = 5. The blank day counts in
    // these but not in work, whose mean stays 4.
    data.UpdateDV({4, 5}, osAfternoon, tsYes);
    data.UpdateDV({2, 3}, osRest, tsNo);
    data.UpdateDV({6, 7}, osBlank, tsNotSure);
    // Finalise asks for a period list; one with no periods will do, as no check here reads period
    // lengths.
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

// Three calendar days of day shifts, the middle one with its events but no readings. Its
// diurnal variation is no 0: the day has none, and the figures by kind of
// day are those of the other two alone. Worked by hand: ranges 440 - 400 = 40
// and 480 - 450 = 30; against predicted 500 that is 8 and 6 percent (min 6,
// mean 7, max 8); against the mean of the four readings, 442.5, it is
// 9.0395 and 6.7797 percent (mean 7.9096).
TEST(ShiftData, ADayWithoutReadingsHasNoDiurnalVariation)
{
    TSpirometryRecordContainer record;
    {
        // The inner block closes the update bracket before the analysis reads the record.
        TSpirometryRecord& r = record.Editable();
        TUpdateBracket<TSpirometryRecord> bracket(r);
        r.Demographic().SetMeterType(omMiniWrightLinear);
        r.Demographic().setPredicteds(ortPEF, 500);
        // Each row is a day's reading before work and at noon. A 0 means that no reading is added,
        // so the middle day keeps only its events.
        const float readings[3][2] = {{400, 440}, {0, 0}, {450, 480}};
        for (int day = 0; day < 3; ++day) {
            const TDateTime date = EncodeDate(2024, 3, 4) + day;
            r.AddEvent(date + EncodeTime(6, 0, 0, 0), oeWakeUp);
            if (readings[day][0] > 0)
                r.AddReading(date + EncodeTime(7, 0, 0, 0), {readings[day][0]}, {ortPEF});
            r.Timeline().AddStartWorkEvent(date + EncodeTime(8, 0, 0, 0), 0);
            if (readings[day][1] > 0)
                r.AddReading(date + EncodeTime(12, 0, 0, 0), {readings[day][1]}, {ortPEF});
            r.AddEvent(date + EncodeTime(16, 0, 0, 0), oeEndWork);
            r.AddEvent(date + EncodeTime(22, 0, 0, 0), oeGoToBed);
        }
    }
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().SolarInterpretation(), patient);
    analysis.Calculate(patient, nullptr);
    // Index 1 is read next, so a wrong count has to stop the test here.
    ASSERT_EQ(analysis.PseudoDays().Count(), 3) << "the middle day is an analysed day";
    EXPECT_EQ(analysis.AverageDay().getByIndex(1).PEF().Count(), 0);

    const TShiftData& shifts = analysis.AverageShift();
    // All three days are day shifts, so the three sets must agree. A 0 counted for the middle day
    // would give a count of 3, a minimum of 0 and a mean of 14 / 3.
    for (const TExtendedMaxMinMeanTotalSDReadOnly* dv :
        {&shifts.DVsPredicted().WholeRecord(), &shifts.DVsPredicted().Work(), &shifts.DVsPredicted().Day()}) {
        EXPECT_EQ(dv->Count(), 2);
        EXPECT_NEAR(double(dv->Min()), 6, 1e-4);
        EXPECT_NEAR(double(dv->Mean()), 7, 1e-4);
        EXPECT_NEAR(double(dv->Max()), 8, 1e-4);
    }
    const TExtendedMaxMinMeanTotalSDReadOnly& wr = shifts.DVsWholeRecord().WholeRecord();
    EXPECT_NEAR(double(wr.Min()), 6.7797, 1e-4);
    EXPECT_NEAR(double(wr.Mean()), 7.9096, 1e-4);
    EXPECT_NEAR(double(wr.Max()), 9.0395, 1e-4);
}
