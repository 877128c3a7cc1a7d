/*
 * Checks the steps that turn a record's timeline into days, partly through a whole interpretation
 * by TAnalysisRecord and partly by running one step on its own. A step run alone needs
 * SetPseudoDaysIn before Manipulate, and its result is then read from PseudoDaysOut. Where a step
 * run alone fails, it is expected to throw and leave an output equal to its input. Fixture lines
 * give an item, its day and time, and then its values, with the days falling in March 2024.
 */
#include "tests/support/AnalysisRecord.h"

#include "analysis/InterpretationError.h"
#include "analysis/PseudoRandom.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"

#include <gtest/gtest.h>

#include <set>

using TimelineFixture::At;

namespace {

// Picks the interpreted readings in list order and skips wakings, bedtimes and other items, so
// that tests can compare plain values.
std::vector<float> ReadingValues(const TPseudoDayReadOnly& day)
{
    std::vector<float> values;
    for (int i = 0; i < day.Records().Count(); ++i)
        if (day.Records().getSpirometryReadOnly(i).ItemType() == oeInterpretedReading)
            values.push_back(day.Records().getInterpretedReadingReadOnly(i).Reading());
    return values;
}

} // namespace

TEST(InterpretationSteps, WakeToBedDays)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00", "w 2 06:00", "r 2 06:30 401", "r 2 12:00 402",
        "b 2 22:00", "r 3 06:30 403"});
    record.Settings().SetWakeBed(true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    // The reading on day 3 has no waking and bedtime around it, so it makes no day.
    ASSERT_EQ(days.Count(), 2);
    EXPECT_EQ(Items(days.getPseudoDayReadOnly(0)), (QStringList{"w 1 06:00", "ir 1 06:30", "b 1 22:00"}));
    EXPECT_EQ(days.getPseudoDayReadOnly(1).Records().Count(), 4);
    EXPECT_FALSE(days.CurrentDayConformity());
    for (int d = 0; d < 2; ++d) {
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(d);
        EXPECT_EQ(day.Shift(), osRest);
        EXPECT_EQ(day.OriginalShift(), osBlank);
        // Start and end are both midnight of the waking date, unlike calendar days, which end just
        // before the next midnight.
        EXPECT_EQ(day.StartDT(), At(d + 1, 0, 0));
        EXPECT_EQ(day.EndDT(), At(d + 1, 0, 0));
        EXPECT_EQ(day.Wakings().getByIndex(0).WRIndex(), 1);
    }
}

TEST(InterpretationSteps, DayCuttingStepsNeedEventsInOrder)
{
    TAnalysisRecord record;
    // Work starts before the waking, which puts the events out of order for both steps; calendar
    // days can still be cut.
    record.Fill({"s 1 08:00", "w 1 09:00", "r 1 09:30 400", "b 1 22:00"});
    const TPseudoDayListReadOnly& calendar = record.Interpret();

    TWakeBedInterpretation wakeBed;
    TDayInterpretation day;
    const std::pair<TPartialInterpretation*, QString> cases[] = {
        {&wakeBed, QStringLiteral("Events must be in the correct order to perform wake-bed interpretation")},
        {&day, QStringLiteral("Events must be in the correct order to perform day interpretation")},
    };
    for (const auto& [step, message] : cases) {
        step->SetPseudoDaysIn(calendar);
        try {
            step->Manipulate(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const EInterpretationError& e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_TRUE(step->PseudoDaysOut().Equal(calendar));
    }
}

TEST(InterpretationSteps, RandomErrorInWholeStepsRefreshesWakingValues)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 09:00 400", "r 1 12:00 400", "r 1 15:00 400",
        "r 1 18:00 400", "b 1 22:00"});
    record.Settings().SetRandomErrorAbsolute(true);
    record.Settings().SetRandomErrorAbsoluteLowerRange(10);
    record.Settings().SetRandomErrorAbsoluteUpperRange(10);
    record.Settings().SetRandomErrorAbsoluteStep(5);
    const TPseudoDayReadOnly& day = record.Interpret().getPseudoDayReadOnly(0);
    // A range of 10 either way in steps of 5 leaves these five values, which are exact as floats,
    // so looking them up needs no tolerance.
    const std::set<float> allowed{390, 395, 400, 405, 410};
    const std::vector<float> values = ReadingValues(day);
    ASSERT_EQ(values.size(), 5u);
    for (float v : values)
        EXPECT_TRUE(allowed.count(v)) << v;
    // The waking value is stored apart from the reading, so the step must update both.
    EXPECT_EQ(day.Wakings().getByIndex(0).WakingReading(), values[0]);
}

TEST(InterpretationSteps, RandomCurbRepeatsFromTheFirstDate)
{
    const QStringList lines{
        "w 1 06:00", "r 1 06:30 401", "r 1 09:00 402", "r 1 12:00 403", "r 1 15:00 404", "b 1 22:00"};
    std::vector<float> kept[2];
    for (auto& k : kept) {
        TAnalysisRecord record;
        record.Fill(lines);
        record.Settings().SetCurbReadingsRandomly(true);
        record.Settings().SetCurbReadingsRandomlyAt(1);
        PseudoRandom().SetSeed(7); // whatever the seed before, the step seeds itself
        k = ReadingValues(record.Interpret().getPseudoDayReadOnly(0));
    }
    EXPECT_EQ(kept[0], kept[1]);

    // The same deletions worked out with the platform generator written out
    // here, seeded with the day number of 1 March 2024 (45352).
    uint32_t seed = 45352;
    // Each draw advances the seed modulo 2^32 and scales it to 0..n-1 by taking the upper half of
    // the product. The first new seed, 614208969, times 4 is still below 2^32, so index 0 (401)
    // goes; the next two draws are 0 as well, which leaves 404.
    const auto draw = [&seed](uint32_t n) {
        seed = seed * 134775813u + 1u;
        return static_cast<size_t>((static_cast<uint64_t>(seed) * n) >> 32);
    };
    std::vector<float> expected{401, 402, 403, 404};
    while (expected.size() > 1)
        expected.erase(
            expected.begin() + static_cast<std::ptrdiff_t>(draw(static_cast<uint32_t>(expected.size()))));
    EXPECT_EQ(kept[0], expected);
}

TEST(InterpretationSteps, EvenSpreadCurbKeepsFirstMiddleAndLast)
{
    TAnalysisRecord record;
    record.Fill(
        {"w 1 05:00", "r 1 06:00 401", "r 1 08:00 402", "r 1 13:00 403", "r 1 22:00 404", "b 1 23:00"});
    record.Settings().SetCurbReadings(true);
    record.Settings().SetCurbReadingsAt(3);
    // Midway between 06:00 and 22:00 is 14:00, and 13:00 is nearer to it than 08:00, so 402 is the
    // one dropped.
    EXPECT_EQ(ReadingValues(record.Interpret().getPseudoDayReadOnly(0)), (std::vector<float>{401, 403, 404}));
}

TEST(InterpretationSteps, MustHaveMeasuresKeepsCreatedReadings)
{
    TAnalysisRecord record;
    // The 0 after the 400 is that blow's FEV1, so the reading lacks the required measure; the
    // 09:00 line names no FEV1 and is kept.
    record.Fill({"w 1 06:00", "r 1 06:30 400 0", "r 1 09:00 410", "b 1 22:00"});
    record.Interpret();
    // A day holding the calendar day's items and one created reading.
    TPseudoDayListContainer input;
    // Works on a copy, so adding a reading does not alter the interpreter's own result.
    input.Editable().Copy(*record.interpreter.PseudoDays());
    auto created = FactoryCreate(oeInterpretedReading, At(1, 12, 0));
    created->AsInterpretedReading().Editable().SetReading(420);
    input.Editable().getPseudoDay(0).Records().Add(std::move(created));

    TMustHaveMeasuresInterpretation step;
    step.MustHaveMeasures = {ortFEV1};
    step.SetPseudoDaysIn(input.Locked());
    step.Manipulate(nullptr);
    EXPECT_EQ(ReadingValues(step.PseudoDaysOut().getPseudoDayReadOnly(0)), (std::vector<float>{410, 420}));
    // The step filters its output; its input keeps all three readings.
    EXPECT_EQ(input.Locked().getPseudoDayReadOnly(0).Records().ReadingsOnlyCount(), 3);
}

TEST(InterpretationSteps, RemovingDaysWithFewReadingsBeforeTheCurbsJoinsRuns)
{
    // Rest, rest, a work day with one reading, rest, rest.
    QStringList lines;
    for (int d = 1; d <= 5; ++d) {
        const QString day = QString::number(d);
        lines << "w " + day + " 06:00"
              << "r " + day + " 06:30 400";
        // Day 3 has its 06:30 reading alone and the others have two, so a minimum of 2 removes
        // just day 3.
        if (d == 3)
            lines << "s 3 08:00"
                  << "e 3 16:00";
        else
            lines << "r " + day + " 12:00 400";
        lines << "b " + day + " 22:00";
    }
    for (bool removeFew : {false, true}) {
        SCOPED_TRACE(removeFew);
        TAnalysisRecord record;
        record.Fill(lines);
        record.Settings().SetExcludeDaysWithFewReadings(removeFew);
        record.Settings().SetExcludeDaysWithFewReadingsAt(2);
        record.Settings().SetCurbLongRest(true);
        record.Settings().SetCurbLongRestAt(3);
        const TPseudoDayListReadOnly& days = record.Interpret();
        // With day 3 gone, four rest days form one run, which is cut to 3 and ends on day 4.
        // Otherwise two runs of two stay below the limit and all five days remain.
        ASSERT_EQ(days.Count(), removeFew ? 3 : 5);
        EXPECT_EQ(
            days.getPseudoDayReadOnly(days.Count() - 1).StartDT(), removeFew ? At(4, 0, 0) : At(5, 0, 0));
    }
}

TEST(InterpretationSteps, FailuresLeaveTheInputInTheOutput)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 12:00 380", "b 1 22:00"});
    const TPseudoDayListReadOnly& pef = record.Interpret();
    TAnalysisRecord volumes;
    volumes.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00"});
    volumes.Settings().SetReadingType(ortFEV1);
    const TPseudoDayListReadOnly& fev1 = volumes.Interpret();

    TLineariseInterpretation otherMeter;
    otherMeter.MeterType = omOtherNonLinear;
    TLineariseInterpretation fev1Readings;
    fev1Readings.MeterType = omMiniWrightNonLinear;
    // 3e9 / 1 is 3000000000 steps, more than a signed 32-bit integer holds.
    TRandomErrorAbsoluteInterpretation tooManySteps;
    tooManySteps.FUpperRange = 3e9f;
    tooManySteps.FStep = 1;
    // -10 / 5 would be a negative number of steps.
    TRandomErrorAbsoluteInterpretation negativeRange;
    negativeRange.FLowerRange = -10;
    negativeRange.FStep = 5;
    // With range and step both zero the quotient is 0 / 0, an invalid operation and not a division
    // by zero.
    TRandomErrorAbsoluteInterpretation noRangeNoStep;

    // Holds references, so the steps and both records must outlive the table.
    struct Case
    {
        TPartialInterpretation& step;
        const TPseudoDayListReadOnly& in;
        QString message;
    };
    const Case cases[] = {
        {otherMeter, pef,
            QStringLiteral(
                "TLineariseInterpretation.Manipulate: could not linearise meter type: Other Non Linear")},
        {fev1Readings, fev1,
            QStringLiteral("TLineariseInterpretation.Manipulate: can not linearise for Reading Type: FEV1")},
        {tooManySteps, pef, QStringLiteral("Range check error")},
        {negativeRange, pef, QStringLiteral("Range check error")},
        {noRangeNoStep, pef, QStringLiteral("Invalid floating point operation")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        c.step.SetPseudoDaysIn(c.in);
        try {
            c.step.Manipulate(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_TRUE(c.step.PseudoDaysOut().Equal(c.in));
    }
    // The flag must not claim a conversion that failed.
    EXPECT_FALSE(otherMeter.Linearised);
}
