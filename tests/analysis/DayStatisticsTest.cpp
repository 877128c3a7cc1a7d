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
