/*
 * Checks the marker list and the waking readings that the wake-to-wake interpreter derives from a
 * short scripted record. The two helpers produce script lines for a day with or without work;
 * tests join them, or lines written out by hand, run them through TDayRun and read back the
 * records, the data per marker and the problem flags. Positions matter throughout: the event data
 * holds markers without readings, so a day from WorkDay takes four places and one from RestDay
 * two, and wake-ups are looked up by that arithmetic.
 */
#include "DayInterpreterFixture.h"

#include <gtest/gtest.h>

namespace {

// A day at work from 08:00 to 16:00, to bed at 22:00; the waking reading
// (value) at `reading`, none when it is empty, and a reading at noon.
QStringList WorkDay(int d, const QString& wake, const QString& reading, int value)
{
    const QString day = QString::number(d) + u' ';
    QStringList lines{QStringLiteral("w ") + day + wake};
    // An empty reading time leaves the line out and value is then ignored; tests use this to force
    // a created waking reading.
    if (!reading.isEmpty())
        lines << QStringLiteral("r ") + day + reading + u' ' + QString::number(value);
    // The noon reading is hours past the 90 minutes after waking and falls inside work, so it
    // cannot pass for a waking reading.
    lines << QStringLiteral("s ") + day + QStringLiteral("08:00")
          << QStringLiteral("r ") + day + QStringLiteral("12:00 380")
          << QStringLiteral("e ") + day + QStringLiteral("16:00")
          << QStringLiteral("b ") + day + QStringLiteral("22:00");
    return lines;
}

// Without work markers and the noon reading, the next wake-up counts as waking from rest.
QStringList RestDay(int d, const QString& wake, const QString& reading, int value)
{
    const QString day = QString::number(d) + u' ';
    QStringList lines{QStringLiteral("w ") + day + wake};
    if (!reading.isEmpty())
        lines << QStringLiteral("r ") + day + reading + u' ' + QString::number(value);
    lines << QStringLiteral("b ") + day + QStringLiteral("22:00");
    return lines;
}

} // namespace

TEST(DayInterpreterEvents, NoMarkersGiveNoClosingEventsAndNoDays)
{
    // Closing events are placed relative to the last marker, so a record of bare readings gets
    // none and no day can be cut from it.
    TDayRun run({"r 1 07:00 400", "r 1 12:00 380"});
    EXPECT_EQ(TimelineFixture::Describe(run.korvo.Records()), (QStringList{"ir 1 07:00", "ir 1 12:00"}));
    EXPECT_EQ(run.korvo.EventData().Count(), 0);
    EXPECT_EQ(run.Days().Count(), 0);
    EXPECT_EQ(run.korvo.Explanations().Count(), 0);
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
    // The day types include pdtDay even though no day was built.
    EXPECT_TRUE(run.Days().DayTypes().Contains(pdtDay));
}

TEST(DayInterpreterEvents, ClosingEventsRemovedFirstWakingReadingAndIndexes)
{
    TDayRun run(WorkDay(1, "06:00", "06:30", 400) + WorkDay(2, "06:00", "06:30", 410)
        + WorkDay(3, "06:00", "06:30", 420));
    // The first waking reading cannot show the day before and is dropped; the
    // closing wake-up 8 hours after the last marker gets a created reading
    // from the nearest waking reading after work (day 3).
    EXPECT_EQ(TimelineFixture::Describe(run.korvo.Records()),
        (QStringList{"w 1 06:00", "s 1 08:00", "ir 1 12:00", "e 1 16:00", "b 1 22:00", "w 2 06:00",
            "ir 2 06:30", "s 2 08:00", "ir 2 12:00", "e 2 16:00", "b 2 22:00", "w 3 06:00", "ir 3 06:30",
            "s 3 08:00", "ir 3 12:00", "e 3 16:00", "b 3 22:00", "w 4 06:00", "ir 4 06:00:01", "b 4 14:00"}));
    // Three days of four markers plus the closing wake-up and go to bed: 3 * 4 + 2 = 14.
    ASSERT_EQ(run.korvo.EventData().Count(), 14);
    // The start and the end of work are the two markers between waking and bed.
    EXPECT_EQ(run.korvo.MaxEventsBetweenWB(), 2);

    // What came before the record is unknown, so WakingFromWork stays unsure and the reading is
    // dropped, leaving -1 as both value and index. The 08:00 start still settles WakingForWork.
    const TEventData& first = run.Event(0);
    EXPECT_FALSE(first.WakingReadingExists);
    EXPECT_FALSE(first.WakingReadingCreated);
    EXPECT_EQ(first.WakingReading, -1.0f);
    EXPECT_EQ(first.WakingReadingIndex, -1);
    EXPECT_EQ(first.WakingFromWork, tsNotSure);
    EXPECT_EQ(first.WakingForWork, tsYes);

    const TEventData& second = run.Event(4);
    EXPECT_EQ(second.WakingFromWork, tsYes);
    EXPECT_TRUE(second.WakingReadingExists);
    EXPECT_FALSE(second.WakingReadingCreated);
    EXPECT_EQ(second.WakingReading, 410.0f);
    // Positions are counted after the drop: day 1 keeps records 0 to 4, so this wake-up is record
    // 5 and its reading record 6.
    EXPECT_EQ(second.WakingReadingIndex, 6);
    EXPECT_EQ(second.RecordsIndex, 5);
    // The 06:30 reading lies between waking and the start of work. The noon reading comes before
    // the 16:00 end of work, so it does not count towards going to bed.
    EXPECT_EQ(run.Event(5).ReadingsSinceLastEvent, 1); // start work on day 2
    EXPECT_EQ(run.Event(7).ReadingsSinceLastEvent, 0); // go to bed on day 2

    const TEventData& closing = run.Event(12);
    EXPECT_TRUE(closing.WakingReadingCreated);
    EXPECT_EQ(closing.WakingReading, 420.0f);
    // The closing wake-up is record 17 and its created reading follows directly.
    EXPECT_EQ(closing.WakingReadingIndex, 18);
    EXPECT_EQ(closing.WakingForWork, tsNo);
    // Dropping and inserting readings shifts positions, so each event's index must still land on a
    // record of its own type.
    for (int e = 0; e < run.korvo.EventData().Count(); ++e)
        EXPECT_EQ(run.korvo.Records().getSpirometryReadOnly(run.Event(e).RecordsIndex).ItemType(),
            run.Event(e).EventType)
            << e;
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
}

TEST(DayInterpreterEvents, WakingReadingWindowIsNinetyMinutesInclusive)
{
    struct Case
    {
        const char* reading;
        bool created;
        float value;
    };
    // Waking at 06:00 plus 90 minutes is 07:30, which still counts. One second later the reading
    // is replaced, and the value comes from day 3 because day 1's reading follows an unknown day.
    const Case cases[] = {{"07:30", false, 410}, {"07:30:01", true, 420}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        TDayRun run(WorkDay(1, "06:00", "06:30", 400)
            + WorkDay(2, "06:00", QString::fromLatin1(c.reading), 410) + WorkDay(3, "06:00", "06:30", 420));
        const TEventData& wake = run.Event(4);
        EXPECT_TRUE(wake.WakingReadingExists);
        EXPECT_EQ(wake.WakingReadingCreated, c.created);
        EXPECT_EQ(wake.WakingReading, c.value);
    }
}

TEST(DayInterpreterEvents, CreatedReadingComesFromTheNearestGenuineOneTiesGoingLater)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        // Index in the event data, (day - 1) * 4 for these work days: 8 is day 3 and 12 is day 4.
        int wake;
        float value;
    };
    const QStringList days12 = WorkDay(1, "06:00", "06:30", 390) + WorkDay(2, "06:00", "06:30", 400);
    // Distances run from wake-up to wake-up. With day 3 waking at 05:59, day 2 is 23 h 59 min away
    // and day 4 is 24 h 1 min, giving 400; at 06:01 the two swap, giving 420.
    const Case cases[] = {
        {"equal distance", days12 + WorkDay(3, "06:00", "", 0) + WorkDay(4, "06:00", "06:30", 420), 8, 420},
        {"earlier is nearer", days12 + WorkDay(3, "05:59", "", 0) + WorkDay(4, "06:00", "06:30", 420), 8,
            400},
        {"later is nearer", days12 + WorkDay(3, "06:01", "", 0) + WorkDay(4, "06:00", "06:30", 420), 8, 420},
        // Day 4 is nearer the created reading of day 3 (a day, 400) than day 5
        // (a day and an hour, 440), but created readings are no source.
        {"created is no source",
            days12 + WorkDay(3, "06:00", "", 0) + WorkDay(4, "06:00", "", 0)
                + WorkDay(5, "07:00", "07:30", 440),
            12, 440},
        {"created is no source (day 3)",
            days12 + WorkDay(3, "06:00", "", 0) + WorkDay(4, "06:00", "", 0)
                + WorkDay(5, "07:00", "07:30", 440),
            8, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDayRun run(c.lines);
        const TEventData& wake = run.Event(c.wake);
        // Stops the case if the index no longer lands on a wake-up, since the checks below would
        // then describe another marker.
        ASSERT_EQ(wake.EventType, oeWakeUp);
        EXPECT_TRUE(wake.WakingReadingCreated);
        EXPECT_EQ(wake.WakingReading, c.value);
        const TSpirometryListReadOnly& records = run.korvo.Records();
        ASSERT_GE(wake.WakingReadingIndex, 0);
        // A created reading is stamped one second after its wake-up, so "w 3 06:00" becomes "ir 3
        // 06:00:01".
        EXPECT_EQ(TimelineFixture::Describe(records.getSpirometryReadOnly(wake.WakingReadingIndex)),
            TimelineFixture::Describe(records.getSpirometryReadOnly(wake.RecordsIndex))
                    .replace(u'w', QStringLiteral("ir"))
                + QStringLiteral(":01"));
        EXPECT_EQ(records.getInterpretedReadingReadOnly(wake.WakingReadingIndex).Reading(), c.value);
    }
}

TEST(DayInterpreterEvents, WakingReadingAtWorkAfterRestIsReplaced)
{
    // The 07:00 reading on day 3 is within 90 minutes of waking but comes after work began at
    // 06:30, so it no longer shows the rest day and a created one takes its place.
    TDayRun run(RestDay(1, "07:00", "07:30", 400) + RestDay(2, "07:00", "07:30", 410)
        + QStringList{"w 3 06:00", "s 3 06:30", "r 3 07:00 380", "e 3 15:00", "b 3 22:00"}
        + RestDay(4, "06:00", "06:30", 420));
    const TEventData& wake = run.Event(4);
    EXPECT_EQ(wake.WakingFromWork, tsNo);
    EXPECT_TRUE(wake.WakingReadingCreated);
    EXPECT_EQ(wake.WakingReading, 410.0f);
    const QStringList records = TimelineFixture::Describe(run.korvo.Records());
    EXPECT_TRUE(records.contains("ir 3 06:00:01"));
    // The replaced reading leaves the records altogether.
    EXPECT_FALSE(records.contains("ir 3 07:00"));
    // The waking reading after the rest day is kept and is the source.
    EXPECT_FALSE(run.Event(2).WakingReadingCreated);
    EXPECT_TRUE(run.Event(2).WakingReadingExists);
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
}

TEST(DayInterpreterEvents, WakingReadingProblemFlags)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        bool problem, noWork, noRest;
    };
    // A single work day fails because the closing wake-up follows work, while the one genuine
    // waking reading follows the unknown time before the record. The rest case fails the same way:
    // day 2's wake-up needs a reading after rest and none exists.
    const Case cases[] = {
        {"after work", WorkDay(1, "06:00", "06:30", 400), true, true, false},
        {"after rest", RestDay(1, "07:00", "07:30", 400) + RestDay(2, "07:00", "", 0), true, false, true},
        // A discontinuity leaves the day unknown, so nothing is needed.
        {"after a discontinuity",
            QStringList{"w 1 07:00", "d 1 12:00", "b 1 22:00", "w 2 07:00", "d 2 12:00", "b 2 22:00"}, false,
            false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDayRun run(c.lines);
        EXPECT_EQ(run.korvo.WakingReadingProblem(), c.problem);
        EXPECT_EQ(run.korvo.NoWorkWakingReadings(), c.noWork);
        EXPECT_EQ(run.korvo.NoRestWakingReadings(), c.noRest);
    }
    TDayRun discontinuity(
        {"w 1 07:00", "d 1 12:00", "b 1 22:00", "w 2 07:00", "s 2 08:00", "e 2 16:00", "b 2 22:00"});
    // The markers w, d, b of day 1 take events 0 to 2, so event 3 is the wake-up of day 2. The
    // discontinuity leaves both wakings beside it unsure, but the 08:00 start still shows what the
    // second was for.
    EXPECT_EQ(discontinuity.Event(0).WakingForWork, tsNotSure);
    EXPECT_EQ(discontinuity.Event(3).WakingFromWork, tsNotSure);
    EXPECT_EQ(discontinuity.Event(3).WakingForWork, tsYes);
}
