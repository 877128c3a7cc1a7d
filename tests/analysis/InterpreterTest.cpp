/*
 * Runs the whole interpreter on small records and checks the days it cuts, the settings it
 * corrects and the errors it reports. Settings go in through setInterpretation, which also decides
 * the linearity the meter allows; the run then yields the list of days, and InterpretationReadOnly
 * shows the settings as finally applied. A failing step is reported in ErrorMessage and hands on
 * its input, but a date out of range is thrown to the caller. The record itself must come out
 * unchanged.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "tests/support/AnalysisRecord.h"

#include "foundation/core/Exceptions.h"
#include "record/SpirometryInterpretedReading.h"

#include <gtest/gtest.h>

using TimelineFixture::At;

TEST(Interpreter, EmptyRecordGivesNoDays)
{
    TAnalysisRecord record;
    EXPECT_EQ(record.Interpret().Count(), 0);
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
}

TEST(Interpreter, CalendarDaysFillTheGaps)
{
    TAnalysisRecord record;
    record.Fill({"w 1 07:00", "r 1 07:30 400", "b 1 22:00", "w 4 07:00", "r 4 07:20 410", "b 4 23:00"});
    const TPseudoDayListReadOnly& days = record.Interpret();
    ASSERT_EQ(days.Count(), 4);
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    EXPECT_TRUE(days.CurrentDayConformity());
    EXPECT_TRUE(days.DayTypes().IsEmpty());
    // Days 2 and 3 have no items, yet they are present as empty days without a shift, so the index
    // stays in step with the calendar.
    for (int d : {1, 2}) {
        EXPECT_EQ(days.getPseudoDayReadOnly(d).Records().Count(), 0);
        EXPECT_EQ(days.getPseudoDayReadOnly(d).Shift(), osBlank);
    }
    const TPseudoDayReadOnly& first = days.getPseudoDayReadOnly(0);
    EXPECT_EQ(first.StartDT(), At(1, 0, 0));
    // A day has 86400000 milliseconds, so it ends one millisecond before the next midnight.
    EXPECT_EQ(first.EndDT(), At(1, 0, 0) + 1 - 1.0 / 86400000);
    EXPECT_EQ(days.getPseudoDayReadOnly(3).StartDT(), At(4, 0, 0));
    EXPECT_EQ(first.Shift(), osRest);
    EXPECT_EQ(Items(first), (QStringList{"w 1 07:00", "ir 1 07:30", "b 1 22:00"}));
    EXPECT_EQ(first.Records().getInterpretedReadingReadOnly(1).Reading(), 400.0f);
    // The waking reading was found when the calendar days were cut.
    ASSERT_EQ(first.Wakings().Count(), 1);
    EXPECT_EQ(first.Wakings().getByIndex(0).WRIndex(), 1);
    EXPECT_EQ(first.Wakings().getByIndex(0).WakingReading(), 400.0f);
}

TEST(Interpreter, ReadingMarkedNotOK)
{
    for (bool exclude : {true, false}) {
        SCOPED_TRACE(exclude);
        TAnalysisRecord record;
        record.Fill({"w 1 07:00", "r 1 07:30 400", "r 1 12:00 380", "b 1 22:00"});
        // Index 2 is the 12:00 reading, after the waking and the 07:30 reading.
        record.Timeline().getReading(2).SetStatus(rcsNotOK);
        record.Settings().SetExcludeReadings(exclude);
        const TPseudoDayReadOnly& day = record.Interpret().getPseudoDayReadOnly(0);
        EXPECT_EQ(day.Records().ReadingsOnlyCount(), exclude ? 1 : 2);
        // The mark alone does not make the day excluded; the setting has to act on it.
        EXPECT_EQ(day.Excluded(), exclude);
    }
}

TEST(Interpreter, ExcludedExposureLeavesTheDayRestedButKeepsItsOriginalShift)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "s 1 08:00 1", "e 1 16:00", "b 1 22:00"});
    const TPseudoDayReadOnly& day = record.Interpret().getPseudoDayReadOnly(0);
    // Both work events leave Records, while AllExposures keeps all four items and OriginalShift
    // still says day.
    EXPECT_EQ(Items(day), (QStringList{"w 1 06:00", "b 1 22:00"}));
    EXPECT_EQ(day.AllExposures().Count(), 4);
    EXPECT_EQ(day.Shift(), osRest);
    EXPECT_EQ(day.OriginalShift(), osDay);
}

TEST(Interpreter, LinearityTheMeterCanDeliver)
{
    struct Case
    {
        TarvoMeterType meter;
        KDFReadingType readingType;
        T3S asked;
        T3S expected;
    };
    // FEV1 cannot be converted for this meter, so the answer is no. An unknown or various meter
    // gives not sure, a linear meter is linear even when no is asked, and the other non-linear
    // meter has no conversion.
    const Case cases[] = {
        {omMiniWrightNonLinear, ortFEV1, tsYes, tsNo},
        {omMiniWrightNonLinear, ortPEF, tsYes, tsYes},
        {omUnknown, ortPEF, tsYes, tsNotSure},
        {omVarious, ortPEF, tsNo, tsNotSure},
        {omMiniWrightLinear, ortPEF, tsNo, tsYes},
        {omOtherNonLinear, ortPEF, tsYes, tsNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.meter) << " " << int(c.readingType) << " " << int(c.asked));
        TAnalysisRecord record;
        record.Demographic().SetMeterType(c.meter);
        record.Settings().SetReadingType(c.readingType);
        record.Settings().SetLinear(c.asked);
        // The answer is settled when the settings are handed over; no interpretation is run here.
        record.interpreter.setInterpretation(record.settings.Locked(), record.Patient());
        EXPECT_EQ(record.interpreter.InterpretationReadOnly().Linear(), c.expected);
    }
}

TEST(Interpreter, EventsOutOfOrderSwitchOffTheSettingsThatNeedThem)
{
    TAnalysisRecord record;
    record.Fill({"s 1 08:00", "w 1 09:00", "r 1 09:30 400", "b 1 22:00"});
    TInterpretation& s = record.Settings();
    s.SetDay(true);
    s.SetExcludeRanges(true);
    s.SetExcludeReadings(true);
    s.SetTFT(true);
    s.SetCurbLongRest(true);
    s.SetWakeBed(true);
    s.SetCurbLongWork(true);
    s.SetCurbLongWorkAt(5);
    record.Interpret();
    // Six settings that depend on the order of events are off after the run, without an error
    // being reported; the limit on long work runs does not depend on it and stays on.
    const TInterpretationReadOnly& after = record.interpreter.InterpretationReadOnly();
    EXPECT_FALSE(after.Day());
    EXPECT_FALSE(after.ExcludeRanges());
    EXPECT_FALSE(after.ExcludeReadings());
    EXPECT_FALSE(after.TFT());
    EXPECT_FALSE(after.CurbLongRest());
    EXPECT_FALSE(after.WakeBed());
    EXPECT_TRUE(after.CurbLongWork());
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    // Cutting calendar days needs no event order, so the day is still there.
    EXPECT_EQ(record.interpreter.PseudoDays()->Count(), 1);
}

TEST(Interpreter, FailingStepsAreReportedAndSwitchedOff)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 12:00 380", "b 1 22:00"});
    record.Settings().SetCurbReadings(true);
    // A limit of 0 readings makes the curb fail with index -1, and the random error's step of 0
    // under a range of 10 divides 10 by 0.
    record.Settings().SetCurbReadingsAt(0);
    record.Settings().SetRandomErrorAbsolute(true);
    record.Settings().SetRandomErrorAbsoluteStep(0);
    record.Settings().SetRandomErrorAbsoluteUpperRange(10);
    const TPseudoDayListReadOnly& days = record.Interpret();
    // Messages are collected in the order the steps ran, each closed by CR LF; the random error
    // comes before the curb.
    EXPECT_EQ(record.interpreter.ErrorMessage(),
        QStringLiteral(
            "Error while adding a random absolute error to the readings: Floating point division by "
            "zero\r\nList index out of bounds (-1)\r\n"));
    // Of the two failed steps, the curb has its setting cleared while the random error keeps it.
    EXPECT_TRUE(record.interpreter.InterpretationReadOnly().RandomErrorAbsolute());
    EXPECT_FALSE(record.interpreter.InterpretationReadOnly().CurbReadings());
    // Both failed steps handed on their input unchanged.
    EXPECT_EQ(days.getPseudoDayReadOnly(0).Records().ReadingsOnlyCount(), 2);
    EXPECT_EQ(days.getPseudoDayReadOnly(0).Records().getInterpretedReadingReadOnly(1).Reading(), 400.0f);
}

TEST(Interpreter, LinearisesMiniWrightReadingsAndTheirWakingValues)
{
    TAnalysisRecord record;
    record.Demographic().SetMeterType(omMiniWrightNonLinear);
    record.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00"});
    record.Settings().SetLinear(tsYes);
    const TPseudoDayReadOnly& day = record.Interpret().getPseudoDayReadOnly(0);
    // 0.000859 * 400^2 + 0.400892 * 400 + 31.2, stored as a single.
    const float expected = 328.9968f;
    EXPECT_EQ(day.Records().getInterpretedReadingReadOnly(1).Reading(), expected);
    // The waking value was stored when the calendar days were cut, before linearising, so it has
    // to be converted along with the reading.
    EXPECT_EQ(day.Wakings().getByIndex(0).WakingReading(), expected);
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
}

TEST(Interpreter, LinearisingLeavesAnUnmeasuredPefAtZero)
{
    // 400 and 420 linearise to 0.000859 x 160000 + 0.400892 x 400 + 31.2 =
    // 328.9968 and 0.000859 x 176400 + 0.400892 x 420 + 31.2 = 351.10224; the
    // FEV1-only blow has no PEF and stays 0, so the day has 2 readings,
    // minimum 328.9968 and mean 680.09904 / 2 = 340.04952.
    TAnalysisRecord record;
    record.Demographic().SetMeterType(omMiniWrightNonLinear);
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 12:00 0 3.10", "r 1 18:00 420", "b 1 22:00"});
    record.Settings().SetLinear(tsYes);
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(record.settings.Locked(), record.Patient());
    analysis.Calculate(record.Patient(), nullptr);
    ASSERT_TRUE(analysis.DataValid());
    EXPECT_EQ(analysis.Interpreter().ErrorMessage(), QString());
    const TSpirometryListReadOnly& items = analysis.PseudoDays().getPseudoDayReadOnly(0).Records();
    EXPECT_EQ(items.getInterpretedReadingReadOnly(1).Reading(), 328.9968f);
    // The formula would turn 0 into 31.2, which would then count as a third reading and become the
    // minimum.
    EXPECT_EQ(items.getInterpretedReadingReadOnly(2).Reading(), 0.0f);
    EXPECT_EQ(items.getInterpretedReadingReadOnly(3).Reading(), 351.10224f);
    const TExtendedMaxMinMeanTotalSDReadOnly& pef = analysis.AverageDay().getByIndex(0).PEF();
    EXPECT_EQ(pef.Count(), 2);
    EXPECT_NEAR(pef.Min(), 328.9968, 1e-4);
    EXPECT_NEAR(pef.Mean(), 340.04952, 1e-4);
}

TEST(Interpreter, NeverChangesTheRecord)
{
    TAnalysisRecord record;
    record.Demographic().SetMeterType(omMiniWrightNonLinear);
    record.Fill({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 09:00 390", "r 1 12:00 380", "r 1 14:00 385",
        "e 1 16:00", "r 1 18:00 395", "b 1 22:00", "w 2 06:00", "r 2 06:30 410", "b 2 22:00"});
    // Index 3 is the 09:00 reading, after the waking, the first reading and the start of work.
    record.Timeline().getReading(3).SetStatus(rcsNotOK);
    // Taken after the status is set and before interpreting, so it holds the record just as the
    // interpreter receives it.
    const TSpirometryRecordContainer before(record.Patient());

    // Steps that alter, drop or regroup readings are switched on together, so that one writing
    // through to the record would show.
    TInterpretation& s = record.Settings();
    s.SetLinear(tsYes);
    s.SetExcludeReadings(true);
    s.SetRandomErrorAbsolute(true);
    s.SetRandomErrorAbsoluteLowerRange(10);
    s.SetRandomErrorAbsoluteUpperRange(10);
    s.SetRandomErrorAbsoluteStep(5);
    s.SetMustHaveMeasures({ortFEV1});
    s.SetWakeBed(true);
    s.SetCurbReadings(true);
    s.SetCurbReadingsAt(2);
    s.SetCurbReadingsRandomly(true);
    s.SetCurbReadingsRandomlyAt(1);
    record.Interpret();
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    EXPECT_TRUE(record.Patient().EqualTo(before.Locked()));
    EXPECT_TRUE(record.Patient().Timeline().Equal(before.Locked().Timeline()));
    // Linearising gives 328.9968 for this reading in the interpreted days; the record keeps 400.
    EXPECT_EQ(record.Patient().Timeline().getReadingReadOnly(1).getValue(ortPEF), 400.0f);
}

TEST(Interpreter, DateBeyond32BitsReachesTheCallerAndKeepsTheLastResult)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "b 1 22:00"});
    EXPECT_EQ(record.Interpret().Count(), 1);
    // A day number of 3e9 exceeds 2147483647, the largest signed 32-bit value.
    record.Timeline().AddEvent(3e9, oeWakeUp);
    // Unlike a failing step, this error reaches the caller as an exception, and the days of the
    // earlier successful run stay available.
    EXPECT_THROW(record.Interpret(), ERangeError);
    ASSERT_NE(record.interpreter.PseudoDays(), nullptr);
    EXPECT_EQ(record.interpreter.PseudoDays()->Count(), 1);
}
