/*
 * Checks how analysed days are rebuilt for the 252 interpretation, where each period of work or
 * rest becomes a short run of copied and synthetic days. The fixture plays the part of the
 * analysis itself: TFTManipulate asks it for validity, periods and each day's PEF. A test adds
 * days with Day or Days, calls Run, and reads the output list, often as the short codes from
 * Describe. The last two tests take the same step through the whole interpreter, from a filled
 * record.
 */
#include "analysis/TFTManipulation.h"
#include "analysis/InterpretationError.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/TimelineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TimelineFixture::At;

namespace {

// Analysed days built by hand, with an analysis that takes each day's PEF
// statistics from its interpreted readings and the periods from a working
// flag per day.
class TFTManipulationTest : public ::testing::Test, public I252Analysis
{
protected:
    // Day k (1-based) spans 1 March 2024 + k - 1; the readings are at 08:00, 12:00, ...
    void Day(T3S working, std::vector<float> readings, TarvoShiftType shift = osDay)
    {
        // The date follows from the number of days already in the list, so days are consecutive,
        // and clearing the list starts again at 1 March.
        const int k = days.Locked().Count() + 1;
        auto day = std::make_unique<TPseudoDayContainer>();
        TPseudoDay& d = day->Editable();
        d.SetStartDT(At(k, 0, 0));
        d.SetEndDT(At(k, 23, 59));
        d.SetShift(shift);
        // The bracket closes when this method returns, after the container has been handed to the
        // list. Moving the pointer leaves the day where it is, so d and the bracket still refer to
        // it.
        TUpdateBracket<TVaskList> bracket(d.Records());
        // Even a day without readings gets this event, so its records are not empty and no copy of
        // it could pass for the "e" of Describe.
        d.Records().Add(FactoryCreate(oeWakeUp, At(k, 7, 0)));
        for (size_t i = 0; i < readings.size(); ++i) {
            auto reading = std::make_unique<TSpirometryInterpretedReadingContainer>();
            // With four hours between readings from 08:00, at most four fit before midnight.
            reading->Editable().SetDateTime(At(k, 8 + 4 * static_cast<int>(i), 0));
            reading->Editable().SetReading(readings[i]);
            d.Records().Add(std::move(reading));
        }
        days.Editable().Add(std::move(day));
        // Run looks up the flag by day index, so this list must stay as long as the list of days;
        // a test that clears one clears both.
        workings.push_back(working);
    }

    void Days(int n, T3S working)
    {
        for (int i = 0; i < n; ++i) {
            // The values rise with the day number (100 and 150 on day 1, 200 and 250 on day 2), so
            // the days differ in their statistics.
            const float base = 100.0f * static_cast<float>(days.Locked().Count() + 1);
            Day(working, {base, base + 50});
        }
    }

    const TPseudoDayListReadOnly& Run()
    {
        // The statistics and periods are built afresh, so a test may change the days and run
        // again.
        pefs.clear();
        periods.Editable()->Initialise(days.Locked());
        for (int i = 0; i < days.Locked().Count(); ++i) {
            auto pef = std::make_unique<TExtendedMaxMinMeanTotalSDContainer>();
            pef->Editable()->Initialise();
            const TSpirometryListReadOnly& items = days.Locked().getPseudoDayReadOnly(i).Records();
            // Only interpreted readings count; the wake-up event is passed over. A day without
            // readings still gets its entry, with a count of 0, which keeps the index in pefs
            // equal to the day index.
            for (int r = 0; r < items.Count(); ++r) {
                if (items.getSpirometryReadOnly(r).ItemType() == oeInterpretedReading)
                    pef->Editable()->Update(items.getInterpretedReadingReadOnly(r).Reading());
            }
            pef->Editable()->Finalise();
            periods.Editable()->Update(*pef->Locked(), i, workings[static_cast<size_t>(i)]);
            pefs.push_back(std::move(pef));
        }
        // The periods are closed only once the last day is in, because TFTManipulate reads them
        // back through Periods().
        periods.Editable()->Finalise();
        // The output list is the same one on each run, and its earlier contents are replaced, not
        // added to.
        TFTManipulation().TFTManipulate(days.Locked(), out.Editable(), *this);
        return out.Locked();
    }

    // Each output day as "c<k>" (a copy of day k) or "s<a>-<b>" (a synthetic
    // day from day a to day b), then "/<days used>/<period length>"; an empty
    // day is "e".
    QStringList Describe(const TPseudoDayListReadOnly& list) const
    {
        QStringList result;
        const int first = DayNumber(At(1, 0, 0));
        for (int i = 0; i < list.Count(); ++i) {
            const TPseudoDayReadOnly& d = list.getPseudoDayReadOnly(i);
            const int a = DayNumber(d.StartDT()) - first + 1;
            const int b = DayNumber(d.EndDT()) - first + 1;
            // A synthetic day is known by its first record, a reading dated exactly 2.0. Copied
            // days hold date-times in March 2024, so they cannot match.
            QString text;
            if (d.Records().Count() == 0)
                text = QStringLiteral("e");
            else if (d.Records().getSpirometryReadOnly(0).DateTime() == 2.0)
                text = QStringLiteral("s%1-%2").arg(a).arg(b);
            else
                text = QStringLiteral("c%1").arg(a);
            // For example, "s1-2/2/3" is a synthetic day made from days 1 and 2, two days used,
            // out of a period of three.
            result << text + QStringLiteral("/%1/%2").arg(d.TFTDaysUsed()).arg(d.TFTPeriodLength());
        }
        return result;
    }

public:
    // Public and static so that tests outside the fixture can call it. Events copied into the
    // synthetic day are skipped.
    static std::vector<float> SyntheticValues(const TPseudoDayReadOnly& d)
    {
        std::vector<float> values;
        for (int r = 0; r < d.Records().Count(); ++r) {
            if (d.Records().getSpirometryReadOnly(r).ItemType() == oeInterpretedReading)
                values.push_back(d.Records().getInterpretedReadingReadOnly(r).Reading());
        }
        return values;
    }

protected:
    bool DataValid() const override { return valid; }
    const TPeriodListReadOnly& Periods() const override { return *periods.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& DayPef(int32_t dayIndex) const override
    {
        // A wrong index throws here instead of reading past the end; a negative one turns into a
        // huge unsigned number and throws as well.
        return *pefs.at(static_cast<size_t>(dayIndex))->Locked();
    }

    TPseudoDayListContainer days;
    std::vector<T3S> workings;
    TPeriodListContainer periods;
    std::vector<std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer>> pefs;
    TPseudoDayListContainer out;
    bool valid = true;
};

TEST_F(TFTManipulationTest, EveryLengthOfWorkAndRestPeriod)
{
    struct Case
    {
        T3S working;
        int n;
        QStringList expected;
    };
    // A work period gives five days: short ones repeat or merge days, and from the fifth day on
    // the rest merge into one, as in s5-7 for seven. A rest period gives two: up to five days, the
    // last is copied and those before it merge; with eight, days 1 to 5 and 6 to 8 merge. A period
    // of uncertain kind gives one empty day that still reports its length.
    const Case cases[] = {
        {tsYes, 1, {"c1/1/1", "c1/1/1", "c1/1/1", "c1/1/1", "c1/1/1"}},
        {tsYes, 2, {"c1/1/2", "s1-2/2/2", "s1-2/2/2", "s1-2/2/2", "c2/1/2"}},
        {tsYes, 3, {"c1/1/3", "s1-2/2/3", "c2/1/3", "s2-3/2/3", "c3/1/3"}},
        {tsYes, 4, {"c1/1/4", "c2/1/4", "s2-3/2/4", "c3/1/4", "c4/1/4"}},
        {tsYes, 5, {"c1/1/5", "c2/1/5", "c3/1/5", "c4/1/5", "c5/1/5"}},
        {tsYes, 7, {"c1/1/7", "c2/1/7", "c3/1/7", "c4/1/7", "s5-7/3/7"}},
        {tsNo, 1, {"c1/1/1", "c1/1/1"}},
        {tsNo, 2, {"c1/1/2", "c2/1/2"}},
        {tsNo, 3, {"s1-2/2/3", "c3/1/3"}},
        {tsNo, 4, {"s1-3/3/4", "c4/1/4"}},
        {tsNo, 5, {"s1-4/4/5", "c5/1/5"}},
        {tsNo, 8, {"s1-5/5/8", "s6-8/3/8"}},
        {tsNotSure, 3, {"e/0/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("working %1, %2 days").arg(int(c.working)).arg(c.n).toStdString());
        // Both lists are emptied together, so that day indexes and working flags still match in
        // the next case.
        days.Editable().Clear();
        workings.clear();
        Days(c.n, c.working);
        const TPseudoDayListReadOnly& result = Run();
        EXPECT_EQ(Describe(result), c.expected);
        EXPECT_TRUE(result.DayTypes().Contains(pdt252));
    }
}

TEST_F(TFTManipulationTest, DaysWithoutReadingsAreLeftOutAndEmptyPeriodsGiveOneEmptyDay)
{
    // Day 2 lies inside the first work period but has no readings, so the period counts as two
    // days. The synthetic days still run from day 1 to day 3.
    Day(tsYes, {400});
    Day(tsYes, {});
    Day(tsYes, {420});
    Day(tsNo, {});
    Day(tsNo, {});
    Day(tsYes, {});
    const TPseudoDayListReadOnly& result = Run();
    EXPECT_EQ(Describe(result),
        QStringList({"c1/1/2", "s1-3/2/2", "s1-3/2/2", "s1-3/2/2", "c3/1/2", "e/0/0", "e/0/0"}));
    // An empty day still shows the kind of its period. For work that is osGenericWork, although
    // day 6 itself was a day shift.
    EXPECT_EQ(result.getPseudoDayReadOnly(5).Shift(), osRest);
    EXPECT_EQ(result.getPseudoDayReadOnly(6).Shift(), osGenericWork);
}

TEST_F(TFTManipulationTest, SyntheticReadingsKeepTheLowTheMeanAndTheHigh)
{
    // L = (300 + 400) / 2 = 350, H = (500 + 440) / 2 = 470,
    // M = 2060 / 5 = 412, so the middle value is 3 x 412 - 470 - 350 = 416.
    Day(tsYes, {300, 500});
    Day(tsYes, {400, 420, 440});
    Run();
    // The middle value makes the three average to the mean of all readings: (350 + 416 + 470) / 3
    // = 412. Index 1 is the first synthetic day, after the copy of day 1.
    EXPECT_EQ(SyntheticValues(out.Locked().getPseudoDayReadOnly(1)), (std::vector<float>{350, 416, 470}));

    // A rest period of six days: its sixth day alone becomes a synthetic day.
    days.Editable().Clear();
    workings.clear();
    Days(5, tsNo);
    // One source day gives back its own low, mean and high: the middle is 3 x 400 - 500 - 300 =
    // 400. The first five days merge into the other output day.
    Day(tsNo, {300, 400, 500});
    const TPseudoDayListReadOnly& result = Run();
    ASSERT_EQ(result.Count(), 2);
    EXPECT_EQ(Describe(result).last(), QStringLiteral("s6-6/1/6"));
    EXPECT_EQ(SyntheticValues(result.getPseudoDayReadOnly(1)), (std::vector<float>{300, 400, 500}));
}

TEST_F(TFTManipulationTest, SyntheticDayTakesTheCommonShiftWakingsAndMarkers)
{
    Day(tsYes, {400, 410}, osDay);
    Day(tsYes, {420, 430}, osDay);
    Day(tsYes, {400, 410}, osDay);
    Day(tsYes, {420, 430}, osNight);
    // The indexes point into the records of day 1: item 0 is the wake-up at 07:00 and item 1 the
    // reading at 08:00.
    auto shared = std::make_shared<TWaking>();
    shared->SetWIndex(0);
    shared->SetWRIndex(1);
    days.Editable().getPseudoDay(0).Wakings().Add(shared);
    Day(tsNo, {});
    Run();
    // Work days 1-4: copies 1 and 2, a synthetic day of 2 and 3, copies 3 and 4.
    const TPseudoDayReadOnly& same = out.Locked().getPseudoDayReadOnly(2);
    // Days 2 and 3 are both day shifts, so the shift is kept; the night shift of day 4 has no part
    // in this synthetic day.
    EXPECT_EQ(same.Shift(), osDay);

    days.Editable().Clear();
    workings.clear();
    // Days 1 and 2 now differ in shift, so the day made from them can only be called work in
    // general.
    Day(tsYes, {400, 410}, osDay);
    Day(tsYes, {420, 430}, osNight);
    Day(tsYes, {440}, osDay);
    days.Editable().getPseudoDay(0).Wakings().Add(shared);
    Run();
    const TPseudoDayReadOnly& mixed = out.Locked().getPseudoDayReadOnly(1);
    EXPECT_EQ(Describe(out.Locked())[1], QStringLiteral("s1-2/2/3"));
    EXPECT_EQ(mixed.Shift(), osGenericWork);
    ASSERT_EQ(mixed.Wakings().Count(), 1);
    const TWaking& copied = mixed.Wakings().getByIndex(0);
    // The positions in the records of day 1 mean nothing in the synthetic day, so the copy drops
    // them to -1 and carries the date-times of those items instead.
    EXPECT_EQ(copied.WIndex(), -1);
    EXPECT_EQ(copied.WRIndex(), -1);
    EXPECT_EQ(copied.WDT(), At(1, 7, 0));
    EXPECT_EQ(copied.WRDT(), At(1, 8, 0));
    // The source day still holds the shared waking, so clearing the indexes must happen on a copy
    // and not through the pointer.
    EXPECT_EQ(shared->WIndex(), 0);
    const TSpirometryListReadOnly& items = mixed.Records();
    // The three made-up readings come first, then the wake-up events of days 1 and 2 with their
    // own date-times. The readings of the source days are not carried over.
    ASSERT_EQ(items.Count(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.getSpirometryReadOnly(i).ItemType(), oeInterpretedReading);
        EXPECT_EQ(items.getSpirometryReadOnly(i).DateTime(), 2.0);
    }
    EXPECT_EQ(items.getSpirometryReadOnly(3).DateTime(), At(1, 7, 0));
    EXPECT_EQ(items.getSpirometryReadOnly(4).DateTime(), At(2, 7, 0));
    EXPECT_EQ(items.getSpirometryReadOnly(4).ItemType(), oeWakeUp);
}

TEST_F(TFTManipulationTest, InvalidAnalysisIsRefused)
{
    Days(2, tsYes);
    // The days are well formed and only the answer of DataValid() changes, so the refusal can come
    // from nothing else.
    valid = false;
    try {
        Run();
        ADD_FAILURE() << "no refusal";
    } catch (const EInterpretationError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Must have valid data to perform 252 interpretation"));
    }
}

TEST(The252Step, RebuildsTheInterpretedDaysFromTheirAnalysis)
{
    TAnalysisRecord record;
    QStringList lines;
    for (int k = 1; k <= 7; ++k) {
        const QString d = QString::number(k);
        // The first reading of day k is 40k, so it runs from 401 to 407, while the second is 380
        // every day.
        lines << "w " + d + " 06:00"
              << "r " + d + " 07:00 40" + d << "s " + d + " 08:00"
              << "r " + d + " 12:00 380"
              << "e " + d + " 16:00"
              << "b " + d + " 22:00";
    }
    record.Fill(lines);
    record.Settings().SetTFT(true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    EXPECT_TRUE(record.interpreter.ErrorMessage().isEmpty());
    EXPECT_TRUE(record.interpreter.InterpretationReadOnly().TFT());
    EXPECT_TRUE(days.DayTypes().Contains(pdt252));
    // Seven working days form one period, which gives copies of days 1 to 4 and one synthetic day
    // from days 5 to 7, as in the table of lengths above.
    ASSERT_EQ(days.Count(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(days.getPseudoDayReadOnly(i).TFTDaysUsed(), 1);
        EXPECT_EQ(days.getPseudoDayReadOnly(i).StartDT(), At(i + 1, 0, 0));
    }
    const TPseudoDayReadOnly& synthetic = days.getPseudoDayReadOnly(4);
    EXPECT_EQ(synthetic.TFTDaysUsed(), 3);
    EXPECT_EQ(synthetic.TFTPeriodLength(), 7);
    // Days 5 to 7: minima 380, maxima 405, 406, 407, mean of all six readings
    // (1218 + 3 x 380) / 6 = 393.
    // L = 380, H = 406, middle 3 x 393 - 406 - 380 = 393.
    EXPECT_EQ(TFTManipulationTest::SyntheticValues(synthetic), (std::vector<float>{380, 393, 406}));
}

TEST(The252Step, IsSwitchedOffWhenTheAnalysisOfItsDaysFails)
{
    // An FEV1 of 30,000,000 l counts as 3,000,000,000 hundredths in the
    // digit preference, which the analysis refuses.
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400 30000000", "r 1 12:00 380", "b 1 22:00"});
    record.Settings().SetReadingType(ortFEV1);
    record.Settings().SetTFT(true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    // The refusal does not leave Interpret as an exception: it ends up in the error text, closed
    // by a line break, and the 252 setting of the interpretation is turned off.
    EXPECT_EQ(record.interpreter.ErrorMessage(),
        QStringLiteral("Must have valid data to perform 252 interpretation\r\n"));
    EXPECT_FALSE(record.interpreter.InterpretationReadOnly().TFT());
    // The days go on as they were.
    ASSERT_EQ(days.Count(), 1);
    EXPECT_FALSE(days.DayTypes().Contains(pdt252));
    // Both readings of the day are still there, so the failed step left the list untouched.
    EXPECT_EQ(days.getPseudoDayReadOnly(0).Records().ReadingsOnlyCount(), 2);
}

} // namespace
