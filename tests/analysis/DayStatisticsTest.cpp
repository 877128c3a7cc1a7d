#include "analysis/AverageEverythingByDay.h"
#include "analysis/PeriodLengthsByShift.h"
#include "record/SpirometryEvents.h"
#include "tests/analysis/PeriodsFixture.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using TimelineFixture::At;

// Feeds the day list the way the analysis does: events and non-zero
// readings of every analysed day in order, then each day is finished.
void FeedDays(TAverageEverythingByDayList& list, const TPseudoDayListReadOnly& days)
{
    list.Prepare(days.Count(), 0);
    for (int i = 0; i < days.Count(); ++i) {
        const TSpirometryListReadOnly& items = days.getPseudoDayReadOnly(i).Records();
        for (int j = 0; j < items.Count(); ++j) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(j);
            if (item.ItemType() == oeInterpretedReading) {
                const float value = item.AsInterpretedReading().Reading();
                if (value != 0)
                    list.UpdateReading(i, value);
            } else if (item.ItemType() != oeCustom) {
                list.UpdateEvent(i, j, item);
            }
        }
        list.FinaliseDay(days, i);
    }
    list.Finalise();
}

int IndexOfItem(const TPseudoDayReadOnly& day, TarvoEventType kind, TDateTime when)
{
    const TSpirometryListReadOnly& items = day.Records();
    for (int j = 0; j < items.Count(); ++j)
        if (items.getSpirometryReadOnly(j).ItemType() == kind
            && items.getSpirometryReadOnly(j).DateTime() == when)
            return j;
    return -1;
}

} // namespace

TEST(DayStatistics, ExposuresAndSleepsCarriedAcrossDayEnds)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "s 1 08:00", "r 1 09:00 400", "r 1 12:00 420", "e 1 16:30", "b 1 22:00",
        "w 2 07:00", "r 2 10:00 380", "s 2 20:00", "e 3 04:00", "w 3 12:00"});
    const TPseudoDayListReadOnly& days = record.Interpret();
    ASSERT_EQ(days.Count(), 3);
    TAverageEverythingByDayListContainer c;
    FeedDays(*c.Editable(), days);
    const auto& list = *c.Locked();
    const auto& day1 = list.getByIndex(0);
    const auto& day2 = list.getByIndex(1);
    const auto& day3 = list.getByIndex(2);
    const TPseudoDayReadOnly& pd1 = days.getPseudoDayReadOnly(0);
    const TPseudoDayReadOnly& pd2 = days.getPseudoDayReadOnly(1);
    const TPseudoDayReadOnly& pd3 = days.getPseudoDayReadOnly(2);

    // Day 1: 08:00 to 16:30; the first waking counts sleep from midnight;
    // the sleep from 22:00 runs to the day's end.
    ASSERT_EQ(day1.WorkExposures().Count(), 1);
    EXPECT_NEAR(day1.WorkExposures().getByIndex(0).TimeWorked(), 8.5 / 24, 1e-9);
    EXPECT_EQ(day1.WorkExposures().getByIndex(0).StartIndex(), IndexOfItem(pd1, oeStartWork, At(1, 8, 0)));
    EXPECT_EQ(day1.WorkExposures().getByIndex(0).EndIndex(), IndexOfItem(pd1, oeEndWork, At(1, 16, 30)));
    ASSERT_EQ(day1.Sleeps().Count(), 2);
    EXPECT_EQ(day1.Sleeps().getByIndex(0).StartDT(), At(1, 0, 0));
    EXPECT_EQ(day1.Sleeps().getByIndex(0).StartIndex(), -1);
    EXPECT_EQ(day1.Sleeps().getByIndex(0).EndDT(), At(1, 6, 0));
    EXPECT_EQ(day1.Sleeps().getByIndex(1).StartDT(), At(1, 22, 0));
    EXPECT_EQ(day1.Sleeps().getByIndex(1).EndDT(), pd1.EndDT());
    EXPECT_NEAR(day1.Sleeps().TotalTimeSlept(), 0.25 + (pd1.EndDT() - At(1, 22, 0)), 1e-9);

    // Day 2: the carried sleep ends at the waking; the work from 20:00 runs
    // to the day's end.
    ASSERT_EQ(day2.Sleeps().Count(), 1);
    EXPECT_EQ(day2.Sleeps().getByIndex(0).StartDT(), pd2.StartDT());
    EXPECT_EQ(day2.Sleeps().getByIndex(0).StartIndex(), -1);
    EXPECT_EQ(day2.Sleeps().getByIndex(0).EndDT(), At(2, 7, 0));
    EXPECT_EQ(day2.Sleeps().getByIndex(0).EndIndex(), IndexOfItem(pd2, oeWakeUp, At(2, 7, 0)));
    ASSERT_EQ(day2.WorkExposures().Count(), 1);
    EXPECT_EQ(day2.WorkExposures().getByIndex(0).EndDT(), pd2.EndDT());

    // Day 3: the carried exposure keeps its exposure index and ends at 04:00;
    // a waking with no open sleep on a later day adds nothing.
    ASSERT_EQ(day3.WorkExposures().Count(), 1);
    const TWorkExposureLength& carried = day3.WorkExposures().getByIndex(0);
    EXPECT_EQ(carried.ExposureIndex(), 0);
    EXPECT_EQ(carried.StartDT(), pd3.StartDT());
    EXPECT_EQ(carried.StartIndex(), -1);
    EXPECT_EQ(carried.EndDT(), At(3, 4, 0));
    EXPECT_EQ(carried.EndIndex(), IndexOfItem(pd3, oeEndWork, At(3, 4, 0)));
    EXPECT_EQ(day3.Sleeps().Count(), 0);

    // Record statistics over the days with readings only.
    EXPECT_EQ(list.Maxs().Count(), 2);
    EXPECT_DOUBLE_EQ(list.Maxs().Mean(), 400); // 420, 380
    EXPECT_DOUBLE_EQ(list.Means().Mean(), 395); // 410, 380
    EXPECT_DOUBLE_EQ(list.Mins().Mean(), 390); // 400, 380
    EXPECT_DOUBLE_EQ(list.Readings().Mean(), 1.5);
    EXPECT_EQ(list.ModeReadings().Mode(), 2);
    EXPECT_EQ(list.ModeReadings().Count(), 2);
    EXPECT_EQ(day3.PEF().Count(), 0);
    EXPECT_EQ(day3.PEF().Mean(), 0);

    EXPECT_EQ(list.StartDate(), At(1, 0, 0));
    EXPECT_EQ(list.DateToIndex(At(1, 23, 59)), 0);
    EXPECT_EQ(list.DateToIndex(At(3, 0, 0)), 2);
    EXPECT_THROW(list.getByIndex(3), Exception);
}

// The wake-to-wake day cutting closes the record's last day with a wake-up
// 8 hours and a go to bed 16 hours after the last marker. Those two record
// nothing of the patient's: the last day's sleep and work are what was
// recorded up to the last marker, and no sleep or work ends before it starts.
struct TLastDayCase
{
    const char* name;
    QStringList lines;
    // Per wake-to-wake day, in hours.
    std::vector<double> slept;
    std::vector<double> worked;
};

void PrintTo(const TLastDayCase& c, std::ostream* os)
{
    *os << c.name;
}

class LastWakeToWakeDay : public testing::TestWithParam<TLastDayCase>
{ };

TEST_P(LastWakeToWakeDay, CountsOnlyTheRecordedSleepAndWork)
{
    TAnalysisRecord record;
    record.Settings().SetDay(true);
    record.Fill(GetParam().lines);
    const TPseudoDayListReadOnly& days = record.Interpret();
    ASSERT_EQ(days.Count(), int(GetParam().slept.size()));
    TAverageEverythingByDayListContainer c;
    FeedDays(*c.Editable(), days);
    const auto& list = *c.Locked();
    for (int i = 0; i < days.Count(); ++i) {
        const TAverageEverythingByDay& day = list.getByIndex(i);
        EXPECT_NEAR(day.Sleeps().TotalTimeSlept() * 24, GetParam().slept[size_t(i)], 1e-6) << i;
        EXPECT_NEAR(day.WorkExposures().TotalTimeWorked() * 24, GetParam().worked[size_t(i)], 1e-6) << i;
        for (int k = 0; k < day.Sleeps().Count(); ++k)
            EXPECT_GE(day.Sleeps().getByIndex(k).EndDT(), day.Sleeps().getByIndex(k).StartDT()) << i;
        for (int k = 0; k < day.WorkExposures().Count(); ++k)
            EXPECT_GE(day.WorkExposures().getByIndex(k).EndDT(), day.WorkExposures().getByIndex(k).StartDT())
                << i;
    }
}

// Both records: two work days (1 and 2 March), waking 06:00 with a reading at
// 06:30, work 08:00 to 16:00 with a reading at 12:00. The first waking follows
// an unknown day, so it keeps no waking reading; the 06:30 reading of 2 March
// is a genuine waking reading after work, which the closing wake-up copies.
// Day 1 (work day before work) runs from 08:00 on 1 March to 07:59:59 on
// 2 March and holds the markers up to its end: 00:00 to 06:00 counts as
// slept on the first day (6 h), 22:00 to 06:00 is 8 h, 14 h in all.
INSTANTIATE_TEST_SUITE_P(Table, LastWakeToWakeDay,
    testing::Values(
        // Bed at 22:30 on 2 March is the last marker: closing wake-up 06:30 and
        // go to bed 14:30 on 3 March. Day 2 (work day before rest) runs from
        // 08:00 on 2 March to 07:59:59 on 3 March and holds every later marker.
        // The patient recorded no waking after 22:30, so no sleep: 0 h (once
        // 22:30 to the made-up 06:30 = 8 h, plus 14:30 to the day's end
        // 07:59:59 = -6 h 30 min 1 s).
        TLastDayCase{"EndsGoingToBedInTheEvening",
            {"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 12:00 420", "e 1 16:00", "b 1 22:00",
                "w 2 06:00", "r 2 06:30 410", "s 2 08:00", "r 2 12:00 430", "e 2 16:00", "b 2 22:30"},
            {14, 0}, {8, 8}},
        // Bed 22:00 on 2 March, waking 07:30 on 3 March (reading 07:45), back
        // to bed at 09:00 (the last marker): closing wake-up 17:00 on 3 March,
        // whose waking reading is the 17:30 reading, and go to bed 01:00 on
        // 4 March. Day 2 (work day before rest) runs from 08:00 on 2 March to
        // 07:59:59 on 3 March and holds every later marker; the rest day after
        // it is not built (bed at 09:00, 1 h after its start at 08:00). Slept:
        // 22:00 to 07:30 = 9 h 30 min, then nothing recorded after 09:00
        // (once 9 h 30 min, plus 09:00 to the made-up 17:00 = 8 h, plus 01:00
        // on 4 March to the day's end = -17 h 0 min 1 s: 0 h 29 min 59 s).
        TLastDayCase{"EndsGoingBackToBedInTheMorning",
            {"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 12:00 420", "e 1 16:00", "b 1 22:00",
                "w 2 06:00", "r 2 06:30 410", "s 2 08:00", "r 2 12:00 430", "e 2 16:00", "b 2 22:00",
                "w 3 07:30", "r 3 07:45 415", "b 3 09:00", "r 3 17:30 405"},
            {14, 9.5}, {8, 8}}),
    [](const testing::TestParamInfo<TLastDayCase>& info) { return std::string(info.param.name); });

TEST(DayStatistics, UnendedExposureOrSleepCountsNothing)
{
    // A second start of work, or going to bed, while one is open leaves the
    // first without an end: it counts 0, not its start date-time negated.
    TAverageEverythingByDay day(0);
    TSpirometryStartWorkContainer first(At(1, 8, 0), 0), second(At(1, 9, 0), 1);
    TSpirometryEventContainer end(oeEndWork, At(1, 17, 0));
    TSpirometryEventContainer bed1(oeGoToBed, At(1, 21, 0)), bed2(oeGoToBed, At(1, 22, 0));
    TSpirometryEventContainer wake(oeWakeUp, At(1, 23, 0));
    day.UpdateWorkExposure(first.Locked(), 0);
    day.UpdateWorkExposure(second.Locked(), 1);
    day.UpdateWorkExposure(end.Locked(), 2);
    day.UpdateWorkExposure(end.Locked(), 3); // nothing open: ignored
    day.UpdateSleep(4, bed1.Locked(), false);
    day.UpdateSleep(5, bed2.Locked(), false);
    day.UpdateSleep(6, wake.Locked(), false);

    ASSERT_EQ(day.WorkExposures().Count(), 2);
    EXPECT_EQ(day.WorkExposures().getByIndex(0).EndDT(), 0);
    EXPECT_EQ(day.WorkExposures().getByIndex(0).TimeWorked(), 0);
    EXPECT_EQ(day.WorkExposures().getByIndex(1).ExposureIndex(), 1);
    EXPECT_EQ(day.WorkExposures().getByIndex(1).EndIndex(), 2);
    EXPECT_NEAR(day.WorkExposures().TotalTimeWorked(), 8.0 / 24, 1e-9);
    ASSERT_EQ(day.Sleeps().Count(), 2);
    EXPECT_EQ(day.Sleeps().getByIndex(0).TimeSlept(), 0);
    EXPECT_NEAR(day.Sleeps().TotalTimeSlept(), 1.0 / 24, 1e-9);
    EXPECT_EQ(day.EndOpenExposure(At(2, 0, 0)), -1);
    EXPECT_FALSE(day.EndOpenSleep(At(2, 0, 0)));
}

TEST(DayStatistics, DayListToFile)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 09:00 400", "r 1 12:00 420", "b 1 22:00", "w 2 07:00", "b 2 22:00"});
    const TPseudoDayListReadOnly& days = record.Interpret();
    TAverageEverythingByDayListContainer c;
    FeedDays(*c.Editable(), days);
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("days.txt"));
    {
        TextFile f;
        OpenTextWrite(f, path);
        c.Locked()->ToFile(f, [](int i) { return TDVTypes{5.0f * (i + 1), 2.5f}; });
        CloseFile(f);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()),
        QStringLiteral(
            "01\\03\\2024,Fri,2, 4.00000000000000E+0002, 4.10000000000000E+0002, 4.20000000000000E+0002,"
            " 2.50000000000000E+0000, 5.00000000000000E+0000\r\n"
            "02\\03\\2024,Sat,0\r\n\r\n"));
}

TEST(PeriodLengthsByShift, RestRunBeforeEachShiftRun)
{
    // W W R R R D D: the day-shift run follows three rest days. R R B D: the
    // day-shift run follows a blank run, which counts 0. The first period
    // never counts.
    TPeriodsFixture a({{W}, {W}, {R}, {R}, {R}, {W}, {W}});
    a.days.Editable().getPseudoDay(5).SetShift(osDay);
    a.days.Editable().getPseudoDay(6).SetShift(osDay);
    a.days.Editable().getPseudoDay(0).SetShift(osNight);
    TPeriodLengthsByShift lengths;
    lengths.Initialise();
    lengths.EditableWork().Update(2);
    lengths.Finalise(a.Periods());
    EXPECT_EQ(lengths.DayPreceding().Count(), 1);
    EXPECT_DOUBLE_EQ(lengths.DayPreceding().Mean(), 3);
    EXPECT_EQ(lengths.NightPreceding().Count(), 0);
    EXPECT_DOUBLE_EQ(lengths.Work().Mean(), 2);

    TPeriodsFixture b({{R}, {R}, {B}, {W}, {R}, {W}});
    b.days.Editable().getPseudoDay(3).SetShift(osDay);
    b.days.Editable().getPseudoDay(5).SetShift(osAfternoon);
    lengths.Initialise();
    lengths.Finalise(b.Periods());
    EXPECT_EQ(lengths.DayPreceding().Count(), 1);
    EXPECT_EQ(lengths.DayPreceding().Mean(), 0);
    EXPECT_EQ(lengths.AfternoonPreceding().Count(), 1);
    EXPECT_DOUBLE_EQ(lengths.AfternoonPreceding().Mean(), 1);
}
