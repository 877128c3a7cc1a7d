/*
 * Checks the edits that move, delete or spread the items of a timeline. A test fills a list from
 * short texts giving kind, day and time, runs an edit through the editable view, and compares what
 * is left as the same kind of text or as times in milliseconds. The last two tests look at clients
 * instead: a spy logs the notifications while edits run, among them edits that raise an exception.
 * A spy has to be unregistered before it goes out of scope.
 */
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryList.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/Raised.h"
#include "tests/support/TimelineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace TimelineFixture;

namespace {

class SpirometryListEditsTest : public ::testing::Test
{
protected:
    TSpirometryListContainer container;
    TSpirometryList& timeline = container.Editable();
};

TEST_F(SpirometryListEditsTest, InsertHourMovesTheItemAtItsStartToo)
{
    Fill(timeline, {"r 1 11:00", "r 1 12:00", "r 1 13:00"});
    timeline.InsertHour(At(1, 12, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 11:00", "r 1 13:00", "r 1 14:00"}));
}

TEST_F(SpirometryListEditsTest, DeleteHourKeepsCustomItemsAndClosesTheGap)
{
    // The hour runs from 12:00 up to, but not including, 13:00: the items at 12:00, 12:45 and
    // 12:59 go, and the one at 13:00 moves to 12:00. The custom item at 12:30 lies inside but
    // survives, moving back with the rest to 11:30.
    Fill(timeline, {"r 1 11:00", "r 1 12:00", "c 1 12:30", "w 1 12:45", "r 1 12:59", "r 1 13:00"});
    timeline.DeleteHour(At(1, 12, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 11:00", "c 1 11:30", "r 1 12:00"}));
}

TEST_F(SpirometryListEditsTest, DayAndYearGaps)
{
    Fill(timeline, {"r 1 08:00", "r 2 08:00", "r 3 08:00"});
    timeline.InsertDay(At(2, 0, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 08:00", "r 3 08:00", "r 4 08:00"}));
    timeline.DeleteDay(At(3, 0, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 08:00", "r 3 08:00"}));

    // 29 February 2020 a year on is the last day of February 2021.
    TSpirometryListContainer leap;
    leap.Editable().AddEvent(EncodeDateTime(2020, 2, 29, 9, 15, 0, 0), oeReading);
    leap.Editable().AddEvent(EncodeDateTime(2019, 6, 1, 9, 0, 0, 0), oeReading);
    leap.Editable().InsertYear(EncodeDate(2020, 1, 1));
    EXPECT_EQ(DateTimeToMSecs(leap.Locked().EndDateTime()),
        DateTimeToMSecs(EncodeDateTime(2021, 2, 28, 9, 15, 0, 0)));
    EXPECT_EQ(DateTimeToMSecs(leap.Locked().StartDateTime()),
        DateTimeToMSecs(EncodeDateTime(2019, 6, 1, 9, 0, 0, 0)));

    // Deleting the year 2020 again removes nothing (the reading is in 2021) and moves it back.
    leap.Editable().AddEvent(EncodeDateTime(2020, 7, 1, 9, 0, 0, 0), oeReading);
    // The July reading just added lies inside 2020, so the count drops from three to two. The
    // reading in 2021 goes back to 28 February 2020, not to the 29th it started from: inserting
    // and then deleting a year does not restore a leap day.
    leap.Editable().DeleteYear(EncodeDate(2020, 1, 1));
    EXPECT_EQ(leap.Locked().Count(), 2);
    EXPECT_EQ(DateTimeToMSecs(leap.Locked().EndDateTime()),
        DateTimeToMSecs(EncodeDateTime(2020, 2, 28, 9, 15, 0, 0)));
}

TEST_F(SpirometryListEditsTest, MoveStartDateMovesByWholeDays)
{
    Fill(timeline, {"r 3 23:30", "w 4 07:00", "r 5 08:00"});
    // The first item is on day 3, so day 10 means a shift of seven days for the whole list. The
    // 08:00 in the argument has no effect; a shift by the exact difference would have changed the
    // 23:30 as well.
    timeline.MoveStartDate(At(10, 8, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 10 23:30", "w 11 07:00", "r 12 08:00"}));
    timeline.MoveStartDate(At(9, 0, 0));
    EXPECT_EQ(Describe(timeline), QStringList({"r 9 23:30", "w 10 07:00", "r 11 08:00"}));

    TSpirometryListContainer empty;
    empty.Editable().MoveStartDate(At(9, 0, 0));
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(SpirometryListEditsTest, DeleteTimeRangeByKind)
{
    const QStringList items{"w 1 07:00", "r 1 07:30", "ir 1 07:30", "c 1 08:00", "m 1 09:00", "r 1 10:00"};
    Fill(timeline, items);
    // The first flag selects events and the second readings, interpreted ones included. The start
    // is inclusive and the end exclusive: the next call removes the marker at exactly 07:00, while
    // the reading at exactly 10:00 outlives this one. Custom items match neither flag.
    timeline.DeleteTimeRange(At(1, 7, 0), At(1, 10, 0), false, true);
    EXPECT_EQ(Describe(timeline), QStringList({"w 1 07:00", "c 1 08:00", "m 1 09:00", "r 1 10:00"}));
    timeline.DeleteTimeRange(At(1, 7, 0), At(1, 10, 0), true, false);
    EXPECT_EQ(Describe(timeline), QStringList({"c 1 08:00", "r 1 10:00"}));

    TSpirometryListContainer other;
    Fill(other.Editable(), items);
    other.Editable().DeleteTimeRange(
        At(1, 7, 30), At(1, 10, 0), TarvoEventTypes{oeCustom, oeInterpretedReading});
    EXPECT_EQ(Describe(other.Locked()), QStringList({"w 1 07:00", "r 1 07:30", "m 1 09:00", "r 1 10:00"}));
}

TEST_F(SpirometryListEditsTest, DistributeRecordsSpreadsItemsOfTheSameHour)
{
    Fill(timeline, {"w 1 07:00", "s 1 07:30", "r 1 07:10", "r 1 07:40"});
    // The first two items keep their times. The start of work at 07:30 and the reading at 07:40
    // both move by 30 minutes and one second, so the ten minutes between them remain.
    timeline.DistributeRecords();
    EXPECT_EQ(Describe(timeline), QStringList({"w 1 07:00", "r 1 07:10", "s 1 08:00:01", "r 1 08:10:01"}));
}

TEST_F(SpirometryListEditsTest, DistributeRecordsKeepsTheVisitingOrderStrictlyIncreasing)
{
    // Both readings are pushed an hour on; the marker at the same time as
    // the second one then goes a minute after it.
    Fill(timeline, {"r 1 07:00", "r 1 07:20", "m 1 08:20:01"});
    // 07:20 becomes 08:00:01; the medication at 08:20:01 still lies after it and keeps its time.
    timeline.DistributeRecords();
    EXPECT_EQ(Describe(timeline), QStringList({"r 1 07:00", "r 1 08:00:01", "m 1 08:20:01"}));
}

TEST_F(SpirometryListEditsTest, FindNextFreeTime)
{
    struct Case
    {
        QStringList items;
        TDateTime expected;
    };
    // The answer is the asked time if no item is there, else one minute after the last item
    // passed. In the first case 10:00 leads to 10:01, but 10:00:40 lies before that, so the result
    // is 10:01:40, and 10:05 is late enough to end the search. A later item close by does not
    // block: 10:00 is free with one at 10:00:40.
    const Case cases[] = {{{"r 1 10:00", "r 1 10:00:40", "r 1 10:05"}, At(1, 10, 1, 40)},
        {{"r 1 10:00", "r 1 10:00:40"}, At(1, 10, 1, 40)}, {{"r 1 09:59", "r 1 10:00:40"}, At(1, 10, 0)},
        {{"r 1 10:00", "r 1 10:01", "r 1 10:02:30"}, At(1, 10, 2)}, {{}, At(1, 10, 0)}};
    for (const Case& c : cases) {
        TSpirometryListContainer list;
        Fill(list.Editable(), c.items);
        EXPECT_EQ(
            DateTimeToMSecs(list.Editable().findNextFreeTime(At(1, 10, 0))), DateTimeToMSecs(c.expected))
            << c.items.join(u',').toStdString();
    }
}

TEST_F(SpirometryListEditsTest, EachEditNotifiesOnce)
{
    const std::pair<const char*, std::function<void(TSpirometryList&)>> edits[] = {
        {"InsertHour", [](TSpirometryList& l) { l.InsertHour(At(1, 12, 0)); }},
        {"InsertDay", [](TSpirometryList& l) { l.InsertDay(At(1, 12, 0)); }},
        {"InsertYear", [](TSpirometryList& l) { l.InsertYear(At(1, 12, 0)); }},
        {"DeleteHour", [](TSpirometryList& l) { l.DeleteHour(At(1, 12, 0)); }},
        {"DeleteDay", [](TSpirometryList& l) { l.DeleteDay(At(1, 0, 0)); }},
        {"DeleteYear", [](TSpirometryList& l) { l.DeleteYear(At(1, 0, 0)); }},
        {"MoveStartDate", [](TSpirometryList& l) { l.MoveStartDate(At(5, 0, 0)); }},
        {"DeleteTimeRange",
            [](TSpirometryList& l) { l.DeleteTimeRange(At(1, 0, 0), At(2, 0, 0), true, true); }},
        {"DeleteTimeRangeSet",
            [](TSpirometryList& l) {
                l.DeleteTimeRange(At(1, 0, 0), At(2, 0, 0), TarvoEventTypes{oeReading});
            }},
        {"DeleteRecordsByTime",
            [](TSpirometryList& l) { l.DeleteRecordsByTime(At(1, 0, 0), 1, 0, 0, true, false); }},
        {"DistributeRecords", [](TSpirometryList& l) { l.DistributeRecords(); }},
    };
    for (const auto& [name, edit] : edits) {
        // Each edit gets a fresh list, so it does not depend on what the one before left behind.
        // The spy registers after filling, which keeps the added items out of the log.
        TSpirometryListContainer list;
        Fill(list.Editable(), {"w 1 07:00", "r 1 07:10", "r 1 12:00", "c 1 12:30", "r 1 13:00", "b 1 22:00"});
        QStringList log;
        TSpyClient spy(log, "T");
        list.RegisterClient(spy.Function());
        edit(list.Editable());
        EXPECT_EQ(log, QStringList({"T:lntBatch"})) << name;
        // The spy is destroyed before the list, so it must be taken off first or the list could
        // call a client that is gone.
        list.UnregisterClient(spy.Function());
    }
}

TEST_F(SpirometryListEditsTest, AMoveBefore1900StopsAtThatItemAndStillClosesTheBracket)
{
    QStringList log;
    TSpyClient spy(log, "T");
    container.RegisterClient(spy.Function());
    {
        // Inside the caller's bracket the list is not re-sorted, so the later
        // item comes first and moves before the earlier one fails.
        TUpdateBracket<TVaskList> bracket(timeline);
        timeline.AddEvent(EncodeDate(1900, 1, 10), oeReading);
        timeline.AddEvent(EncodeDate(1900, 1, 1), oeReading);
        // 10 January has become 5 January by the time 1 January fails. That move is not rolled
        // back, and the bracket, closing at the end of this block, still sends its one
        // notification.
        EXPECT_EQ(ErrorOf([&] { timeline.IncrementDateTime(0, -5); }),
            "Exception: Dates before 1900 are not allowed");
    }
    EXPECT_EQ(log, QStringList({"T:lntBatch"}));
    EXPECT_EQ(DateTimeToMSecs(container.Locked().StartDateTime()), DateTimeToMSecs(EncodeDate(1900, 1, 1)));
    EXPECT_EQ(DateTimeToMSecs(container.Locked().EndDateTime()), DateTimeToMSecs(EncodeDate(1900, 1, 5)));

    log.clear();
    // The overflow is raised before an item moves: no notification is sent and the last date
    // stays.
    EXPECT_EQ(ErrorOf([&] { timeline.IncrementDateTime(0, 0, std::numeric_limits<int32_t>::max(), 1); }),
        "EIntOverflow: Integer overflow");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(DateTimeToMSecs(container.Locked().EndDateTime()), DateTimeToMSecs(EncodeDate(1900, 1, 5)));
    container.UnregisterClient(spy.Function());
}

} // namespace
