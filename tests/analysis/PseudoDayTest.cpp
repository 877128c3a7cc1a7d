/*
 * Tests the list of days that interpreting a record produces: waking readings, shift types, hints,
 * comments, and what copies of days share. Records are written as short lines of event letter,
 * day, time and, for readings, a value. Each test fills the record first, adds comments if it
 * needs them, and only then interprets it. Item positions in the expected values count from 0
 * within a day, in order of time.
 */
#include "tests/support/AnalysisRecord.h"

#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"
#include "tests/foundation/SpyClient.h"

#include <gtest/gtest.h>

using TimelineFixture::At;

TEST(PseudoDay, WakingReadingsOfCalendarDays)
{
    TAnalysisRecord record;
    record.Fill({
        "w 1 06:00",
        "r 1 07:29 400",
        "b 1 22:00", // 89 minutes: a waking reading
        "w 2 06:00",
        "r 2 07:30 400",
        "r 2 07:31 401",
        "b 2 22:00", // 90 minutes: none, whatever follows
        "w 3 06:00",
        "s 3 06:10",
        "r 3 06:40 400",
        "b 3 22:00", // after starting work
        "w 4 06:00",
        "s 4 06:10",
        "e 4 06:20",
        "r 4 06:40 400",
        "b 4 22:00",
    });
    const TPseudoDayListReadOnly& days = record.Interpret();
    ASSERT_EQ(days.Count(), 4);
    struct Expected
    {
        bool exists;
        int wrIndex;
        T3S atWork;
    };
    // On the third day the reading has position 2, behind the wake-up and the work start, and
    // counts as at work. On the fourth, work ended 20 minutes before the reading, so it does not.
    // A missing waking reading shows as position -1 and not sure.
    const Expected expected[] = {{true, 1, tsNo}, {false, -1, tsNotSure}, {true, 2, tsYes}, {true, 3, tsNo}};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        ASSERT_EQ(days.getPseudoDayReadOnly(d).Wakings().Count(), 1);
        const TWaking& w = days.getPseudoDayReadOnly(d).Wakings().getByIndex(0);
        EXPECT_EQ(w.WIndex(), 0);
        EXPECT_EQ(w.WDT(), At(d + 1, 6, 0));
        EXPECT_EQ(w.WRExists(), expected[d].exists);
        EXPECT_EQ(w.WRIndex(), expected[d].wrIndex);
        EXPECT_EQ(w.WRAtWork(), expected[d].atWork);
        EXPECT_EQ(w.CreatedWR(), expected[d].exists ? tsNo : tsNotSure);
    }
    EXPECT_TRUE(days.getPseudoDayReadOnly(1).AnyMissingWRs());
    EXPECT_FALSE(days.getPseudoDayReadOnly(0).AnyMissingWRs());
    EXPECT_FALSE(days.getPseudoDayReadOnly(0).AnyCreatedWRs());
}

TEST(PseudoDay, CopiesShareWakings)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00"});
    const TPseudoDayReadOnly& day = record.Interpret().getPseudoDayReadOnly(0);
    TPseudoDayContainer copy(day);
    EXPECT_TRUE(Items(copy.Locked()) == Items(day));
    // The copy holds the same waking objects, so a value set through it shows up in the original.
    copy.Editable().Wakings().getByIndex(0).SetWakingReading(123);
    EXPECT_EQ(day.Wakings().getByIndex(0).WakingReading(), 123.0f);
    // The items are the copy's own.
    copy.Editable().Records().Delete(1);
    EXPECT_EQ(day.Records().Count(), 3);
}

TEST(PseudoDayList, ShiftTypesAndFlatLists)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "s 1 08:00", "e 1 16:00", "b 1 22:00", "w 2 06:00", "s 2 08:00", "e 2 16:00",
        "b 2 22:00", "w 3 12:00", "s 3 20:00", "r 3 21:00 400"});
    const TPseudoDayListReadOnly& days = record.Interpret();
    // Three shifts but two kinds: the 08:00 starts count as day, the 20:00 start as night.
    EXPECT_EQ(days.getShiftTypes(), (TarvoShiftTypes{osDay, osNight}));
    EXPECT_EQ(days.getWorkingShiftTypes(), (TarvoShiftTypes{osDay, osNight}));
    EXPECT_EQ(days.getNumWorkingShiftTypes(), 2);

    // The second call must not add the items again: 4 + 4 + 3 gives 11, not 22. The exposure list
    // has every item except the one reading.
    days.SyncLinearList();
    days.SyncLinearList();
    EXPECT_EQ(days.Linearlist().Count(), 11);
    EXPECT_EQ(days.AllExposuresLinearlist().Count(), 10);
    EXPECT_EQ(days.StartDate(), At(1, 0, 0));
    // The end date is the midnight that opens the last day, not the one that closes it.
    EXPECT_EQ(days.EndDate(), At(3, 0, 0));

    int day = 0;
    int index = 1;
    // Day and index are both input and result. The search begins after the given position and runs
    // on into later days, so starting on the last wake-up itself, as below, finds nothing and sets
    // both to -1.
    EXPECT_TRUE(days.NextEvent({oeWakeUp}, day, index));
    EXPECT_EQ(day, 1);
    EXPECT_EQ(index, 0);
    index = 0;
    day = 2;
    EXPECT_FALSE(days.NextEvent({oeWakeUp}, day, index));
    EXPECT_EQ(day, -1);
    EXPECT_EQ(index, -1);
}

TEST(PseudoDayList, ReadingHints)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 09:00 390", "e 1 16:00", "b 1 22:00"});
    record.Timeline().getReading(3).SetComment(
        rcsSuspect, QStringLiteral("dr"), QStringLiteral("felt unwell"));
    const TPseudoDayListReadOnly& days = record.Interpret();

    bool mustShow = false;
    // The third argument adds date and time to the value. The flag is raised here for a waking
    // reading and below for a reading with a remark.
    EXPECT_EQ(days.DescribeReading(0, 1, true, mustShow),
        QStringLiteral("400, 01 March 6:30 am, this is a waking reading"));
    EXPECT_TRUE(mustShow);
    mustShow = false;
    EXPECT_EQ(days.DescribeReading(0, 3, false, mustShow), QStringLiteral("390, at work. felt unwell"));
    EXPECT_TRUE(mustShow);
    // A position past the last item, a negative one, or a day that does not exist gives an empty
    // text and must leave the flag as it was, whether true or false.
    for (auto [d, r] : {std::pair{0, 6}, {0, -1}, {1, 0}}) {
        for (bool before : {false, true}) {
            bool flag = before;
            EXPECT_EQ(days.DescribeReading(d, r, true, flag), QString());
            EXPECT_EQ(flag, before);
        }
    }
}

TEST(PseudoDayList, CommentsOverlappingTheDayIncludingItsEnds)
{
    TAnalysisRecord record;
    record.Fill(
        {"w 1 06:00", "r 1 06:30 400", "b 1 22:00", "w 2 06:00", "b 2 22:00", "w 3 06:00", "b 3 22:00"});
    // The comment ends exactly at midnight, so it touches the second day only at its first
    // instant. That is enough to list it there and to mark the day as excluded.
    record.patient.Editable().AddComment(
        At(1, 23, 0), At(2, 0, 0), QStringLiteral("dr"), QStringLiteral("cold"), true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    EXPECT_EQ(days.getPseudoDayReadOnly(0).Comments().Count(), 1);
    EXPECT_EQ(days.getPseudoDayReadOnly(1).Comments().Count(), 1);
    EXPECT_EQ(days.getPseudoDayReadOnly(2).Comments().Count(), 0);
    EXPECT_TRUE(days.getPseudoDayReadOnly(1).Excluded());
    EXPECT_FALSE(days.getPseudoDayReadOnly(2).Excluded());
    EXPECT_EQ(days.DescribeDay(days.getPseudoDayReadOnly(0)),
        QStringLiteral("1 March 2024.\r\rPatient rested.\r\rSome / All readings excluded.\r\r"
                       "Wake up at 6:00 am, Recorded waking reading of 400 taken at 6:30 am.\r\rcold"));
}

TEST(PseudoDayList, OwningAndReferenceListsPassTheirClassChecks)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00", "w 2 06:00", "b 2 22:00"});
    TPseudoDayListContainer days;
    days.Editable().Copy(record.Interpret());
    EXPECT_NO_THROW(days.CheckClasses());
    // This list refers to the containers in days instead of copying them, hence the pointer
    // comparison at the end. Since days is declared first, it outlives the references.
    TPseudoDayReadOnlyObjectListContainer references;
    references.Editable().Copy(days.Locked());
    EXPECT_NO_THROW(references.CheckClasses());
    EXPECT_EQ(references.Locked().Count(), 2);
    EXPECT_TRUE(references.Locked().Equal(days.Locked()));
    EXPECT_EQ(references.getByIndex(1), days.Editable().Container(1));
}

// Days without items share empty lists until something is put in them; each
// then gets lists of its own, whose edits count as edits of the day as the
// lists of a day built with items do.
TEST(PseudoDayList, EmptyDayGetsListsOfItsOwnWhenFilled)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "b 1 22:00", "w 4 06:00", "b 4 22:00"});
    const TPseudoDayListReadOnly& calendar = record.Interpret();
    TPseudoDayListContainer days;
    days.Editable().Copy(calendar);
    ASSERT_EQ(days.Locked().Count(), 4);
    QStringList log;
    TSpyClient spy{log, QStringLiteral("days")};
    days.Editable().RegisterClient(spy.Function());

    // Returns a copy of the notifications caused by one fill. The log is cleared first so that a
    // day built with items and an empty day can be compared.
    const auto addWakeUp = [&](int d, TDateTime dt) {
        log.clear();
        TPseudoDay& day = days.Editable().getPseudoDay(d);
        day.Records().Add(FactoryCreate(oeWakeUp, dt));
        day.AllExposures().Add(&record.Timeline().getSpirometry(0));
        return log;
    };
    const QStringList filled = addWakeUp(0, At(1, 23, 0));
    EXPECT_EQ(addWakeUp(1, At(2, 7, 0)), filled);
    // Without this, two empty logs would pass as equal.
    EXPECT_FALSE(filled.isEmpty());

    const TPseudoDayReadOnly& second = days.Locked().getPseudoDayReadOnly(1);
    EXPECT_EQ(Items(second), QStringList{"w 2 07:00"});
    EXPECT_EQ(second.AllExposures().Count(), 1);
    // Neither this day nor the source calendar was filled, so an item in either would mean that a
    // shared empty list had been edited.
    EXPECT_EQ(days.Locked().getPseudoDayReadOnly(2).Records().Count(), 0);
    EXPECT_EQ(days.Locked().getPseudoDayReadOnly(2).AllExposures().Count(), 0);
    EXPECT_EQ(calendar.getPseudoDayReadOnly(1).Records().Count(), 0);
    // A copy of the filled day has copies of its own.
    TPseudoDayContainer copy(second);
    copy.Editable().Records().Delete(0);
    EXPECT_EQ(second.Records().Count(), 1);
    // The spy is destroyed before days, so the list has to drop its function while the spy still
    // exists.
    days.Editable().UnRegisterClient(spy.Function());
}
