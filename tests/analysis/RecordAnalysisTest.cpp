/*
 * Runs the complete analysis of a spirometry record and compares scores, hourly curves, ANOVA
 * figures, statements and CSV dumps with fixed expectations. Tests on a record fill it from text
 * lines, give the interpreter its settings and then call Calculate; tests on hand-built days pass
 * a day list straight to Calculate with nullptr as the second argument. Results are read through
 * references into the analysis object, so that object has to outlive them. Each test builds its
 * own objects, so no state passes from one test to another.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "record/SpirometryFactory.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/SevenDaysRecord.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The seven calendar days of SevenDaysLines. Expected values come from an
// independent calculation of the same record.
class TFixtureRecord
{
public:
    // Only fills the record. Calculate is a separate step so that a test can still change the
    // record first, as the one that sets a predicted value does.
    TFixtureRecord() { record.Fill(SevenDaysLines()); }

    // The order matters: the record is captured before anything works on it, the interpretation is
    // set next, and the calculation comes last.
    void Calculate()
    {
        before = std::make_unique<TSpirometryRecordContainer>(record.Patient());
        analysis.Interpreter().setInterpretation(
            record.Patient().Demographic().SolarInterpretation(), record.Patient());
        analysis.Calculate(record.Patient(), &messages);
    }

    // Members are destroyed in reverse order, so the record outlives the analysis that was
    // calculated from it.
    TAnalysisRecord record;
    // Null until Calculate has run; a test may dereference it only after that.
    std::unique_ptr<TSpirometryRecordContainer> before;
    TCalculateTarvo2bScore analysis;
    TRecordingUserMessages messages;
};

} // namespace

// Checks the figures for the record as a whole, then periods and complexes, then the single days.
// The ASSERT lines guard the indexed access that follows them: with a wrong count the test stops
// instead of reading an element that is not there.
TEST(RecordAnalysis, FixtureWholeRecordPeriodsAndScores)
{
    TFixtureRecord f;
    f.Calculate();
    const TCalculateTarvo2bScore& a = f.analysis;
    EXPECT_TRUE(f.messages.Texts().isEmpty()) << f.messages.Texts().join("\n").toStdString();
    ASSERT_TRUE(a.DataValid());
    // The analysis may only read the patient: the record captured before the calculation has to
    // equal the one that went through it.
    EXPECT_TRUE(f.before->Locked().EqualTo(f.record.Patient()));
    ASSERT_EQ(a.DayCount(), 7);

    EXPECT_EQ(a.XYAnalysis().Count(), 28);
    EXPECT_NEAR(a.XYAnalysis().MeanY(), 484.285714, 1e-6);
    EXPECT_NEAR(a.XYAnalysis().SDY(), 24.709958, 1e-6);
    // The limits are the mean plus and minus 1.96 standard deviations: 1.96 x 24.709958 =
    // 48.431518, so 484.285714 - 48.431518 = 435.854 and 484.285714 + 48.431518 = 532.717.
    EXPECT_NEAR(a.ExtremeValues().LowerReadingLimit(), 435.854197, 1e-4);
    EXPECT_NEAR(a.ExtremeValues().UpperReadingLimit(), 532.717231, 1e-4);
    EXPECT_EQ(a.ExtremeValues().Count(), 0);
    EXPECT_EQ(a.ExtremeValues().ConciseStatement(), "");

    EXPECT_FLOAT_EQ(a.NarelWR(), 42.5f);
    EXPECT_FLOAT_EQ(a.NarelDayWR(), 42.5f);
    EXPECT_EQ(a.NarelAfternoonWR(), 0);
    EXPECT_EQ(a.NarelNightWR(), 0);

    ASSERT_EQ(a.Periods().Count(), 3);
    EXPECT_EQ(a.Periods().getByIndex(1).Length(), 3);
    ASSERT_EQ(a.Complexes().Count(), 1);
    // The highest of the four totals, 2.834 at k = 3, goes with the score of 4 expected below.
    const std::vector<Extended> totals{-3.343, -0.607, 0.675, 2.834};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(a.Complexes().getByIndex(0).getTotal(k), totals[k], 1e-9);
    EXPECT_EQ(a.Quillance2(), 4);
    EXPECT_EQ(a.Quillance2QualityComplexesOnly(), 4);
    EXPECT_EQ(a.Quillance2Max3Complex(), 0);
    EXPECT_EQ(a.Quillance2Max3QualityComplex(), 0);

    // 4.129794 is 20 as a percentage of the record mean: 20 / 484.285714 x 100. The divisor is the
    // mean of the whole record, which is why the days share one value.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(a.GetPefsDV(i).WR, 4.129794, 1e-5) << i;
}

// Follows the same record through three sets of curves: by clock hour, by clock hour without the
// readings near waking, and by time from waking. Leaving out the waking group has to change the
// degrees of freedom but not the mean square.
TEST(RecordAnalysis, FixtureCurvesRestAnovaAndTimepoint)
{
    TFixtureRecord f;
    f.Calculate();
    const TCalculateTarvo2bScore& a = f.analysis;
    const TAveragePefByHourByShiftReadOnly& hours = a.AverageHour();
    // Bins are two hours wide and bin 0 starts at 00:30, so bin 3 is 06:30 to 08:30, bin 5 is
    // 10:30 to 12:30 and bin 10 is 20:30 to 22:30.
    EXPECT_NEAR(hours.Rest().getPEF(3).Mean(), 492.5, 1e-9);
    EXPECT_NEAR(hours.Rest().getPEF(5).Mean(), 512.5, 1e-9);
    EXPECT_NEAR(hours.Day().getPEF(10).Mean(), 450, 1e-9);
    EXPECT_NEAR(hours.DayRestAreas().TotalAreaPerHour(), 44.642857, 1e-4);
    EXPECT_TRUE(hours.DayRestAreas().ABCPositive());

    EXPECT_EQ(hours.RestOneWayAnovaReadOnly().withindf(), 12);
    EXPECT_NEAR(hours.RestOneWayAnovaReadOnly().withinms(), 91.666667, 1e-5);
    // 0.987259 is the fourth root of 0.95: the 95% level is spread over four comparisons. TStat is
    // the t value for that probability on the 12 degrees of freedom above, checked to one part in
    // ten thousand.
    EXPECT_NEAR(hours.Day().TProb(), 0.987259, 1e-6);
    EXPECT_NEAR(hours.Day().TStat(), 2.549633, 2.549633 * 1e-4);
    // The drop needed is t x sqrt(within mean square x (1/4 + 1/3)), for four rest and three work
    // values: 2.549633 x sqrt(91.666667 x 0.583333) = 18.644.
    EXPECT_NEAR(hours.Day().Drop(), 18.6439, 2e-3);
    EXPECT_EQ(hours.Day().NumDrops(), 4);
    EXPECT_EQ(hours.Day().TimepointPositive(), tsYes);

    const TAveragePefByHourByShiftReadOnly& noWake = a.AverageHourNoWakeReadings();
    // One group of four readings goes, taking 4 - 1 = 3 degrees of freedom with it: 12 - 3 = 9.
    // The sum of squares falls from 12 x 91.666667 = 1100 to 9 x 91.666667 = 825, so the mean
    // square stays the same.
    EXPECT_EQ(noWake.RestOneWayAnovaReadOnly().withindf(), 9);
    EXPECT_NEAR(noWake.RestOneWayAnovaReadOnly().withinms(), 91.666667, 1e-5);
    // With three comparisons left the probability is the cube root of 0.95, about 0.98305, and t
    // is taken on 9 degrees of freedom.
    EXPECT_NEAR(noWake.Day().TStatTimepointv2(), 2.499226, 2.499226 * 1e-4);
    EXPECT_EQ(noWake.Day().NumDropsTimepointv2(), 3);

    EXPECT_EQ(a.AverageHourFromWake().RestOneWayAnovaReadOnly().withindf(), 12);
    EXPECT_NEAR(a.AverageHourFromWake().RestOneWayAnovaReadOnly().withinms(), 91.666667, 1e-5);
    EXPECT_EQ(a.AverageHourFromWake().RestOneWayAnovaExcludingWakingReadingReadOnly().withindf(), 9);
}

// Checks the wording that is built from the figures, so a change of text or of rounding fails here
// even when the numbers still hold.
TEST(RecordAnalysis, FixtureStatements)
{
    TFixtureRecord f;
    f.Calculate();
    const TTarvoQuality& q = f.analysis.Quality();
    EXPECT_FALSE(q.Tarvo2Quality());
    EXPECT_EQ(q.Tarvo2QualityStatement().toStdString(),
        "The data is of suboptimal quality for Tarvo 2 analysis because there are less than 3 consecutive "
        "complexes "
        "with work periods 3 days long or more. This reduces the sensitivity and specificty to 64% and 83% "
        "respectively.");
    // The statement rounds the slope to whole litres: -1.528105 is shown as -2.
    EXPECT_EQ(q.SlopeStatement().toStdString(), "The record is sloping at -2 l/min per day.");
    EXPECT_NEAR(q.Slope(), -1.528105, 1e-5);
    // One text serves both ABC scores. The single work period of the record is 3 days long, well
    // under the 8 day shift days asked for.
    const QString abc =
        "The record is of suboptimal quality for the ABC score because there are less than 3 rest "
        "days or less than 8 day shift days.";
    EXPECT_EQ(q.ABCDay().QualityStatement(), abc);
    EXPECT_EQ(q.ABCWork().QualityStatement(), abc);
    // The number in brackets is the count of drops, the same 4 that NumDrops gives for the day
    // curve.
    EXPECT_EQ(q.TimepointDay().Statement().toStdString(), "Positive (4)");
    EXPECT_EQ(q.TimepointDay().QualityStatement(), "The data is of optimal quality for timepoint analysis");
    EXPECT_EQ(q.TimepointAfternoon().Statement().toStdString(),
        "Timepoint analysis not available due to number of readings and waking time differences.");
    EXPECT_EQ(f.analysis.WorkShiftToReport().ShiftType(), osDay);
    EXPECT_NEAR(f.analysis.SuspectPatterns().Tolerance(), 90.319104, 1e-4);
    EXPECT_EQ(f.analysis.SuspectPatterns().Count(), 0);
    // The limits 435.854 and 532.717 appear rounded to whole numbers, 436 and 533.
    EXPECT_EQ(f.analysis.ExtremeValueRangeExplanation().toStdString(),
        "Outlying readings are lower than 436 l/min or higher than 533 l/min, which is the 95% confidence "
        "interval "
        "for the readings.");
}

// A record without any lines is valid input: the analysis ends with DataValid true, zero days,
// zero scores and no message to the user.
TEST(RecordAnalysis, EmptyRecord)
{
    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
    TRecordingUserMessages messages;
    analysis.Interpreter().setInterpretation(
        record.Patient().Demographic().SolarInterpretation(), record.Patient());
    analysis.Calculate(record.Patient(), &messages);
    EXPECT_TRUE(analysis.DataValid());
    EXPECT_EQ(analysis.DayCount(), 0);
    EXPECT_EQ(analysis.Quillance2(), 0);
    EXPECT_EQ(analysis.NarelWR(), 0);
    EXPECT_EQ(analysis.ExtremeValues().Count(), 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

namespace {

// One analysed day holding the given items, analysed without interpretation.
class TDayListAnalysis
{
public:
    // Takes ownership of the items and runs the whole analysis during construction, so a test has
    // only results left to look at. The vector passed in is left holding null pointers.
    explicit TDayListAnalysis(std::vector<std::unique_ptr<TSpirometryContainer>> items)
    {
        auto day = std::make_unique<TPseudoDayContainer>();
        day->Editable().SetStartDT(45719);
        // The day ends one millisecond before the next midnight, as 86400000 is the number of
        // milliseconds in a day.
        day->Editable().SetEndDT(45720 - 1.0 / 86400000);
        day->Editable().SetShift(osRest);
        for (auto& item : items)
            day->Editable().Records().Add(std::move(item));
        days.Editable().Add(std::move(day));
        analysis.Calculate(days.Locked(), nullptr, &messages);
    }

    // Declared before the analysis and so destroyed after it; the days stay alive as long as the
    // results calculated from them.
    TPseudoDayListContainer days;
    TCalculateTarvo2bScore analysis;
    TRecordingUserMessages messages;
};

// Builds an interpreted reading through the factory and hands it to the caller, who owns it. The
// value can be set only through the interpreted-reading view, since the factory returns the
// general type.
std::unique_ptr<TSpirometryContainer> Reading(TDateTime dt, float value)
{
    auto r = FactoryCreate(oeInterpretedReading, dt);
    r->AsInterpretedReading().Editable().SetReading(value);
    return r;
}

// The fixed opening of the message. The test also requires a longer text than this, so the
// exception's own message has to follow it.
const QString UnexpectedText =
    "An unexpected error has occurred while analysing the spirometry data. The message "
    "returned is: ";

} // namespace

// Calculate has to catch the exception itself: if it escaped, the constructor of TDayListAnalysis
// would throw and the checks would not be reached. Afterwards the data count as invalid.
TEST(RecordAnalysis, AnExceptionInThePassIsReportedOnce)
{
    // A custom value of a timeline the analysis was not given.
    std::vector<std::unique_ptr<TSpirometryContainer>> items;
    // An ordinary reading comes first, so the failure happens in a day that also holds usable
    // data.
    items.push_back(Reading(45719.3, 400));
    auto custom = FactoryCreate(oeCustom, 45719.4);
    items.push_back(std::move(custom));
    TDayListAnalysis f(std::move(items));
    EXPECT_FALSE(f.analysis.DataValid());
    ASSERT_EQ(f.messages.Messages().size(), 1u);
    EXPECT_EQ(f.messages.Messages()[0].caption, "Unexpected Calculation Error");
    EXPECT_TRUE(f.messages.Messages()[0].messagetext.startsWith(UnexpectedText));
    EXPECT_GT(f.messages.Messages()[0].messagetext.size(), UnexpectedText.size());
}

TEST(RecordAnalysis, RestAnovaBinsEndAtTheirLimitAndSkipZeros)
{
    // Bin 0 is after 00:30 up to 02:30, bin 1 after 02:30 up to 04:30. The
    // reading at exactly 00:30 is in no group, the 0 is not a reading.
    std::vector<std::unique_ptr<TSpirometryContainer>> items;
    // Minutes after midnight with their values. 150 (02:30) closes bin 0 and 270 (04:30) closes
    // bin 1, both inclusive. Counting either the 999 or the 0 would add a degree of freedom and
    // inflate the sum of squares.
    const std::vector<std::pair<int, float>> readings{
        {30, 999}, {60, 400}, {120, 410}, {150, 420}, {180, 500}, {210, 0}, {240, 510}, {270, 520}};
    // The divisor is a floating-point 1440.0 because an integer division would turn each of these
    // minutes into 0.
    for (const auto& [minutes, value] : readings)
        items.push_back(Reading(45719 + minutes / 1440.0, value));
    TDayListAnalysis f(std::move(items));
    ASSERT_TRUE(f.analysis.DataValid());
    const TOneWayAnovaReadOnly& anova = f.analysis.AverageHour().RestOneWayAnovaReadOnly();
    // Groups {400, 410, 420} and {500, 510, 520}: within SS 400 on 4 df.
    EXPECT_EQ(anova.withindf(), 4);
    // Deviations are -10, 0 and 10 in both groups: 2 x (100 + 0 + 100) = 400, and 400 / 4 = 100.
    EXPECT_NEAR(anova.withinss(), 400, 1e-9);
    EXPECT_NEAR(anova.withinms(), 100, 1e-9);
}

namespace {

// A reading of a rest day: days after the first day's date, clock time, value.
struct TRestReading
{
    // Counted from the first day of the list, not from the day that holds the reading: a day from
    // waking to waking also holds a reading of the following date.
    int date;
    // Milliseconds are needed to place a reading just past a bin limit, such as 00:30 + 1 ms.
    int hour, minute, msec;
    float value;
};

// Rest days analysed without interpretation; day d starts dayStart after
// midnight of date 45719 + d and ends dayStart after the next midnight.
std::unique_ptr<TPseudoDayListContainer> RestDays(
    const std::vector<std::vector<TRestReading>>& readings, double dayStart)
{
    auto days = std::make_unique<TPseudoDayListContainer>();
    for (size_t d = 0; d < readings.size(); ++d) {
        auto day = std::make_unique<TPseudoDayContainer>();
        // dayStart is a fraction of a day: 0 for calendar days, 7 / 24.0 for days that start at
        // 07:00.
        day->Editable().SetStartDT(45719 + double(d) + dayStart);
        day->Editable().SetEndDT(45720 + double(d) + dayStart - 1.0 / 86400000);
        day->Editable().SetShift(osRest);
        // A reading is placed by its own date and clock time alone; neither d nor dayStart moves
        // it. The division is done in double to keep the fraction of the day.
        for (const TRestReading& r : readings[d])
            day->Editable().Records().Add(Reading(
                45719 + r.date + MSecsOfTime(r.hour, r.minute, 0, r.msec) / double(MSecsPerDay), r.value));
        days->Editable().Add(std::move(day));
    }
    return days;
}

} // namespace

// Grouping has to go by time of day, even when a day spans two dates or when the last bin runs
// over midnight from 22:30 to 00:30. The cases carry their expected groups in bin order, and bins
// without readings form no group.
TEST(RecordAnalysis, RestAnovaBinsByClockTimeWhateverTheDate)
{
    struct TGroup
    {
        int count;
        Extended total;
    };
    const struct
    {
        const char* name;
        std::vector<std::vector<TRestReading>> days;
        double dayStart;
        std::vector<TGroup> groups;
        int withindf;
        Extended withinss;
    } cases[] = {
        // Calendar days. 00:15 (bin 11), 00:30 exactly (no group), 00:30 + 1 ms
        // (bin 0), 02:30 (bin 0), 22:30 + 1 ms (bin 11). The curve's bin 11
        // holds 00:15, 00:30 and 22:30 + 1 ms, its bin 0 the other two, so both
        // are taken: group 0 = bin 0, group 1 = bin 11.
        // Group 0: 420 421 422 430 431 432, 6 readings, total 2556, mean 426.
        // Group 1: 400 401 402 410 411 412 (the 999s left out), 6 readings,
        // total 2436, mean 406. Within: deviations -6 -5 -4 4 5 6 in each
        // group, 2 x 154 = 308 on 12 - 2 = 10 df.
        {"calendar days",
            {
                {{0, 0, 15, 0, 400}, {0, 0, 30, 0, 999}, {0, 0, 30, 1, 420}, {0, 2, 30, 0, 430},
                    {0, 22, 30, 1, 410}},
                {{1, 0, 15, 0, 401}, {1, 0, 30, 0, 999}, {1, 0, 30, 1, 421}, {1, 2, 30, 0, 431},
                    {1, 22, 30, 1, 411}},
                {{2, 0, 15, 0, 402}, {2, 0, 30, 0, 999}, {2, 0, 30, 1, 422}, {2, 2, 30, 0, 432},
                    {2, 22, 30, 1, 412}},
            },
            0, {{6, 2556}, {6, 2436}}, 10, 308},
        // Days from waking to waking: each rest day runs from 07:00 to the next
        // date's waking reading at 07:10 (bin 3, after 06:30 up to 08:30); its
        // own 12:00 reading is in bin 5. Group 0 = bin 3: 440 441 442, total
        // 1323, mean 441; group 1 = bin 5: 450 451 452, total 1353, mean 451.
        // Within: 2 x (1 + 0 + 1) = 4 on 6 - 2 = 4 df.
        {"waking to waking",
            {
                {{0, 12, 0, 0, 450}, {1, 7, 10, 0, 440}},
                {{1, 12, 0, 0, 451}, {2, 7, 10, 0, 441}},
                {{2, 12, 0, 0, 452}, {3, 7, 10, 0, 442}},
            },
            7 / 24.0, {{3, 1323}, {3, 1353}}, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TPseudoDayListContainer> days = RestDays(c.days, c.dayStart);
        TCalculateTarvo2bScore analysis;
        TRecordingUserMessages messages;
        analysis.Calculate(days->Locked(), nullptr, &messages);
        ASSERT_TRUE(analysis.DataValid());
        EXPECT_TRUE(messages.Texts().isEmpty());
        // The days are built from readings alone, with no waking entry, so the curves without
        // waking readings must give the same groups as the full curves.
        for (const TAveragePefByHourByShiftReadOnly* curves :
            {&analysis.AverageHour(), &analysis.AverageHourNoWakeReadings()}) {
            const TOneWayAnovaReadOnly& anova = curves->RestOneWayAnovaReadOnly();
            // The count must be right before the loop below indexes the groups.
            ASSERT_EQ(anova.groups()->Count(), static_cast<int>(c.groups.size()));
            for (size_t g = 0; g < c.groups.size(); ++g) {
                EXPECT_EQ(anova.groups()->getByIndex(int(g))->Count(), c.groups[g].count) << g;
                EXPECT_NEAR(anova.groups()->getByIndex(int(g))->Total(), c.groups[g].total, 1e-9) << g;
            }
            EXPECT_EQ(anova.withindf(), c.withindf);
            EXPECT_NEAR(anova.withinss(), c.withinss, 1e-9);
        }
    }
}

// The predicted value has to be set before Calculate, because the percentages of predicted are
// worked out there.
TEST(RecordAnalysis, FixtureAgainstPredictedAndFromWaking)
{
    TFixtureRecord f;
    f.record.Demographic().setPredicteds(ortPEF, 500);
    f.Calculate();
    const TCalculateTarvo2bScore& a = f.analysis;
    // The score of 42.5 l/min against the predicted 500: 42.5 / 500 = 8.5%.
    EXPECT_FLOAT_EQ(a.NarelPredicted(), 8.5f);
    EXPECT_FLOAT_EQ(a.NarelDayPredicted(), 8.5f);
    // The same 20 that gives 4.129794% of the record mean is 20 / 500 = 4% of the predicted value.
    EXPECT_FLOAT_EQ(a.GetPefsDV(3).P, 4.0f);
    const TAveragePefByHourFromWakingByShiftReadOnly& wake = a.AverageHourFromWake();
    EXPECT_NEAR(wake.DayRestAreas().TotalAreaPerHour(), 44.642857, 1e-4);
    // Minutes from waking: work starts after 120 and ends after 630. The 510 minutes between are
    // the 8.5 hours of work checked at the end.
    EXPECT_EQ(wake.Day().ModeStartTimes().Mode(), 120);
    EXPECT_EQ(wake.Day().ModeEndTimes().Mode(), 630);
    EXPECT_EQ(wake.Day().NumDrops(), 4);
    EXPECT_EQ(wake.Day().NumDropsTimepointv2(), 3);
    // Every day slept 8 h less 1 ms; the work days worked 8.5 h.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DurationMSecs(a.AverageDay().getByIndex(i).Sleeps().TotalTimeSlept()), 8 * MSecsPerHour - 1)
            << i;
    EXPECT_EQ(DurationMSecs(a.AverageShift().DayWorks().Mean()), 8 * MSecsPerHour + 30 * MSecsPerMinute);
}

TEST(RecordAnalysis, VolumeDigitsAreCountedFromTheRoundedHundredths)
{
    // FEV1 2.10, 4.20, 4.70 and 2.35 l count as 210, 420, 470 and 235: ones
    // digits 0, 0, 0, 5 and tens digits 1, 2, 7, 3. As singles 2.10 is
    // 2.0999999, which a truncation would count as 209.
    TAnalysisRecord record;
    // The last number of each r line is the FEV1 in litres. The 400 before it is the same
    // everywhere and must not be the source of the digits.
    record.Fill({"w 1 07:00", "r 1 07:30 400 2.10", "r 1 12:00 400 4.20", "r 1 17:00 400 4.70",
        "r 1 22:00 400 2.35", "b 1 23:00"});
    // Has to come before setInterpretation, which is given these settings of the record.
    record.Settings().SetReadingType(ortFEV1);
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(record.settings.Locked(), record.Patient());
    analysis.Calculate(record.Patient(), nullptr);
    ASSERT_TRUE(analysis.DataValid());
    const TNumberFrequencies& f = analysis.NumberFrequencies();
    EXPECT_EQ(f.Ones().Count(), 4);
    // Goes over all ten digits so that a stray one is caught too: 2.10 truncated to 209 would show
    // up as a 9 among the ones and a 0 among the tens.
    for (int d = 0; d < 10; ++d) {
        EXPECT_FLOAT_EQ(f.Ones().getFrequency(d), d == 0 ? 0.75f : d == 5 ? 0.25f : 0) << d;
        EXPECT_FLOAT_EQ(f.Tens().getFrequency(d), d == 1 || d == 2 || d == 3 || d == 7 ? 0.25f : 0) << d;
    }
}

// One analysis object is calculated twice. Totals that were not reset between the runs would show,
// for example, 56 readings instead of 28.
TEST(RecordAnalysis, CalculatingAgainGivesTheSameFigures)
{
    TFixtureRecord f;
    f.Calculate();
    const TCalculateTarvo2bScore& a = f.analysis;
    struct TFigures
    {
        std::vector<float> digits;
        std::vector<int> counts;
        std::vector<Extended> statistics;
    };
    // Captures the analysis by reference, so each call reads its present state and returns copies
    // that the next calculation cannot change.
    auto figures = [&a] {
        TFigures r;
        for (int d = 0; d < 10; ++d) {
            r.digits.push_back(a.NumberFrequencies().Ones().getFrequency(d));
            r.digits.push_back(a.NumberFrequencies().Tens().getFrequency(d));
        }
        // The third entry must stay the reading count, as the check of counts[2] at the end relies
        // on its position. Further counts are appended behind this list.
        r.counts = {a.NumberFrequencies().Ones().Count(), a.NumberFrequencies().Tens().Count(),
            a.XYAnalysis().Count(), a.DayCount(), a.Periods().Count(), a.Complexes().Count(),
            a.AverageHour().RestOneWayAnovaReadOnly().withindf(),
            a.AverageHourNoWakeReadings().RestOneWayAnovaReadOnly().withindf(),
            a.AverageHourFromWake().RestOneWayAnovaReadOnly().withindf(),
            a.AverageHourFromWake().Rest().StepCount(), a.AverageHour().Day().NumDrops(),
            a.AverageHourNoWakeReadings().Day().NumDropsTimepointv2(),
            a.AverageHourFromWake().Day().NumDrops()};
        for (const TAveragePefByHourByShiftReadOnly* curves :
            {&a.AverageHour(), &a.AverageHourNoWakeReadings()})
            for (int b = 0; b < HourBinCount; ++b)
                r.counts.insert(r.counts.end(),
                    {curves->Rest().getPEF(b).Count(), curves->Day().getPEF(b).Count(),
                        curves->Work().getPEF(b).Count()});
        for (int s = 0; s < a.AverageHourFromWake().Rest().StepCount(); ++s)
            r.counts.push_back(a.AverageHourFromWake().Rest().Averages().getByIndex(s)->Count());
        r.statistics = {a.XYAnalysis().MeanY(), a.AverageShift().RestPef().Mean(),
            a.AverageShift().WorkPef().Mean(), a.AverageHour().RestOneWayAnovaReadOnly().withinms(),
            a.AverageHour().Day().Drop(), a.AverageHour().DayRestAreas().TotalAreaPerHour(), a.Quillance2()};
        return r;
    };
    const TFigures first = figures();
    f.analysis.Calculate(f.record.Patient(), &f.messages);
    const TFigures second = figures();
    // Compared exactly, without a tolerance: the same input taken through the same steps must give
    // identical floating-point values.
    EXPECT_EQ(second.digits, first.digits);
    EXPECT_EQ(second.counts, first.counts);
    EXPECT_EQ(second.statistics, first.statistics);
    // Makes sure that real figures were compared; two empty results would be equal as well.
    EXPECT_EQ(first.counts[2], 28);
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(RecordAnalysis, NoWakeCurvesLeaveOutReadingsWithinNinetyMinutesOfWaking)
{
    TAnalysisRecord record;
    // The 90 minutes after waking end at 08:30. The reading at 08:29 is 89 minutes after waking
    // and is left out; the one at 08:31 is 91 minutes after and stays.
    record.Fill({"w 1 07:00", "r 1 08:29 400", "r 1 08:31 410", "b 1 23:00"});
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(
        record.Patient().Demographic().SolarInterpretation(), record.Patient());
    analysis.Calculate(record.Patient(), nullptr);
    ASSERT_TRUE(analysis.DataValid());
    // Both fall in clock bin 3 (06:30 to 08:30 is bin 3, 08:30 on bin 4).
    int all = 0, noWake = 0;
    // Sums over all bins, so that the two totals do not depend on which bin a reading falls in.
    for (int b = 0; b < HourBinCount; ++b) {
        all += analysis.AverageHour().Rest().getPEF(b).Count();
        noWake += analysis.AverageHourNoWakeReadings().Rest().getPEF(b).Count();
    }
    EXPECT_EQ(all, 2);
    EXPECT_EQ(noWake, 1);
    // Shows which reading stayed: 410 is the one taken at 08:31, in bin 4.
    EXPECT_EQ(analysis.AverageHourNoWakeReadings().Rest().getPEF(4).Mean(), 410);
}

TEST(RecordAnalysis, FixtureDumpsEqualTheGoldenFiles)
{
    TFixtureRecord f;
    f.Calculate();
    const TCalculateTarvo2bScore& a = f.analysis;
    using TDump = void (TCalculateTarvo2bScore::*)(TextFile&) const;
    // The name serves both the temporary file and the golden file, so a new row needs a matching
    // analysis/seven-days-<name>.csv among the fixtures.
    const std::vector<std::pair<const char*, TDump>> dumps{
        {"day-min-mean-max", &TCalculateTarvo2bScore::DumpDayMinMeanMax},
        {"period-min-mean-max", &TCalculateTarvo2bScore::DumpPeriodMinMeanMax},
        {"score-data", &TCalculateTarvo2bScore::DumpScoreData},
        {"diurnal-variations", &TCalculateTarvo2bScore::DumpDiurnalVariations},
        {"hourly-pefs", &TCalculateTarvo2bScore::DumpHourlyPEFs},
        {"pefs-by-day-of-period", &TCalculateTarvo2bScore::DumpPEFsByDayOfPeriod},
        {"number-preference", &TCalculateTarvo2bScore::DumpNumberPreference},
    };
    TempFolder folder;
    for (const auto& [name, dump] : dumps) {
        const QString file = folder.File(QString(name) + ".csv");
        TextFile F;
        F.OpenWrite(file);
        (a.*dump)(F);
        // Closed before the file is opened again for reading, so that the whole dump has been
        // written.
        F.Close();
        QFile written(file);
        // Opened without the Text flag, so line endings are compared as well.
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(),
            ReadFixture(QStringLiteral("analysis/seven-days-") + name + ".csv").toStdString())
            << name;
    }
}

TEST(RecordAnalysis, EmptyRecordDumps)
{
    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(
        record.Patient().Demographic().SolarInterpretation(), record.Patient());
    analysis.Calculate(record.Patient(), nullptr);
    TempFolder folder;
    const QString file = folder.File("dump.csv");
    // Counts the CRLF line ends one dump writes. The same file is used each time, so the zeros
    // expected after longer dumps also require OpenWrite to start it afresh.
    auto lines = [&](void (TCalculateTarvo2bScore::*dump)(TextFile&) const) {
        TextFile F;
        F.OpenWrite(file);
        (analysis.*dump)(F);
        F.Close();
        QFile written(file);
        // An ASSERT cannot be used here: it returns without a value, and this lambda returns a
        // number.
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return written.readAll().count("\r\n");
    };
    // Number preference and hourly values have rows even without data, while the dumps by day,
    // period and score write nothing at all.
    EXPECT_EQ(lines(&TCalculateTarvo2bScore::DumpNumberPreference), 20);
    EXPECT_EQ(lines(&TCalculateTarvo2bScore::DumpHourlyPEFs), 15);
    EXPECT_EQ(lines(&TCalculateTarvo2bScore::DumpDayMinMeanMax), 0);
    EXPECT_EQ(lines(&TCalculateTarvo2bScore::DumpPeriodMinMeanMax), 0);
    EXPECT_EQ(lines(&TCalculateTarvo2bScore::DumpScoreData), 0);
}

// Add and Insert both take over a unique_ptr, so the list is responsible for its analyses. A fresh
// analysis is not valid until it has been calculated, and an index equal to the count throws.
TEST(RecordAnalysis, ListOfAnalysesOwnsThem)
{
    TCalculateTarvo2bScoreListContainer list;
    list.Editable()->Add(std::make_unique<TCalculateTarvo2bScore>());
    list.Editable()->Insert(0, std::make_unique<TCalculateTarvo2bScore>());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Locked()->getByIndex(1).DataValid());
    EXPECT_THROW(list.Locked()->getByIndex(2), Exception);
}
