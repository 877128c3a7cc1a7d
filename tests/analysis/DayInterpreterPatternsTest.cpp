/*
 * Pins down how the interpreter turns sequences of wake-up, work and bed markers into days, and to
 * the minute where a period becomes long enough to count. Table tests vary one marker inside a
 * fixed record, run it through TDayRun and pass the result to Check, which compares the output of
 * a single rule number. Rules meet at shared boundaries, such as 24 hours after work started, so a
 * changed limit in one can move the days of its neighbours. Number 0 carries the explanations for
 * a rest day that was removed.
 */
#include "DayInterpreterFixture.h"

#include <gtest/gtest.h>

// One fixture per rule. Each case checks the days the rule built (span and
// shift, then the waking of each) and the explanations it recorded (kind,
// rule and span), with the exact text where it matters.

namespace {

// Here at is the varying marker time or a mere label, and Check does not read it. An empty
// explanations, days or wakings list is still compared, so it asserts that the rule produced
// nothing.
struct TRuleCase
{
    QString at;
    QStringList explanations;
    QStringList days;
    QStringList wakings;
    // Texts of the explanations, in order; empty when not checked.
    QStringList texts;
};

// Comparing one multi-line string per list makes a mismatch print as a difference between lines.
std::string Joined(const QStringList& list)
{
    return list.join(QStringLiteral("\n")).toStdString();
}

// EXPECT instead of ASSERT lets a single run report mismatches in spans, days, wakings and texts
// together.
void Check(const TDayRun& run, int rule, const TRuleCase& c)
{
    EXPECT_EQ(Joined(run.ExplanationTexts(rule)), Joined(c.explanations));
    EXPECT_EQ(Joined(run.DayTexts(rule)), Joined(c.days));
    QStringList wakings;
    for (const TPseudoDayReadOnly* day : run.DaysOf(rule))
        wakings << TDayRun::WakingText(*day);
    EXPECT_EQ(Joined(wakings), Joined(c.wakings));
    // Kinds and spans have been compared by now; just the wording goes unchecked.
    if (c.texts.isEmpty())
        return;
    QStringList texts;
    for (const TExplanationObject* e : run.ExplanationsOf(rule))
        texts << e->Explanation;
    EXPECT_EQ(Joined(texts), Joined(c.texts));
}

QStringList Readings(const TPseudoDayReadOnly& day)
{
    QStringList result;
    // Markers are dropped, which leaves the readings the span caught, created ones included.
    for (const QString& item : Items(day))
        if (item.startsWith(QLatin1String("ir ")))
            result << item;
    return result;
}

} // namespace

TEST(DayInterpreterPatterns, RestBeforeWorkLimits)
{
    // Lengths are cut to whole minutes: 06:00 to 12:29:59.999 prints as 6 hours and 29 minutes.
    const QString tooShort = QStringLiteral("This period has NOT been included in the interpretation because "
                                            "it is marginally too short (%1). To be "
                                            "included it must be 7 hours and 30 minutes long or more.");
    const QString keptIn = QStringLiteral(
        "This period has been included in the interpretation but is only marginally long enough (%1). To be "
        "excluded it must be less than 7 hours and 30 minutes long.");
    const QString waking = QStringLiteral("W0 R1 410 exists created:N work:N");
    // The limit is 7 h 30 min with an hour on either side that gets an explanation. Work at 12:30
    // to 13:30 is reported as left out and 13:31 to 14:30 as kept in; at 12:29 and 14:31 the rule
    // decides silently.
    const TRuleCase cases[] = {
        {"12:29", {}, {}, {}, {}},
        {"12:30", {"Left Out 1 2 06:00:00.000 - 2 12:29:59.999"}, {}, {},
            {tooShort.arg("6 hours and 29 minutes")}},
        // Exactly 7.5 hours is still too short; the period shown ends 1 ms before work.
        {"13:30", {"Left Out 1 2 06:00:00.000 - 2 13:29:59.999"}, {}, {},
            {tooShort.arg("7 hours and 29 minutes")}},
        {"13:31", {"Kept In 1 2 06:00:00.000 - 2 13:30:59.999"}, {"2 06:00:00.000 - 2 13:30:59.999 Rest"},
            {waking}, {keptIn.arg("7 hours and 30 minutes")}},
        {"14:30", {"Kept In 1 2 06:00:00.000 - 2 14:29:59.999"}, {"2 06:00:00.000 - 2 14:29:59.999 Rest"},
            {waking}, {keptIn.arg("8 hours and 29 minutes")}},
        {"14:31", {}, {"2 06:00:00.000 - 2 14:30:59.999 Rest"}, {waking}, {}},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.at.toStdString());
        // Day 1 is a rest day, so day 2's 06:30 reading is a genuine one after rest. Day 3
        // supplies the genuine reading after work, which keeps the problem flag down.
        TDayRun run({"w 1 07:00", "r 1 07:30 400", "b 1 22:00", //
            "w 2 06:00", "r 2 06:30 410", "s 2 " + c.at, "e 2 20:00", "b 2 23:00", //
            "w 3 06:00", "r 3 06:30 420", "b 3 22:00"});
        EXPECT_FALSE(run.korvo.WakingReadingProblem());
        Check(run, 1, c);
        // The span opens at the wake-up itself, so the wake-up is record 0 and the 06:30 reading
        // record 1, as in "W0 R1".
        for (const TPseudoDayReadOnly* day : run.DaysOf(1))
            EXPECT_EQ(Readings(*day), QStringList{"ir 2 06:30"});
    }
}

TEST(DayInterpreterPatterns, RestDaysFromWakingToWaking)
{
    // Rule 3 opens the record, rule 2 follows a rest day; the last rest day
    // closes on a created waking reading and nothing else, so it is empty.
    TDayRun run({"w 1 07:00", "r 1 07:30 400", "b 1 22:00", "w 2 07:00", "r 2 07:30 410", "b 2 22:00", //
        "w 3 07:00", "r 3 07:30 420", "b 3 22:00"});
    // The day opens one second after the first wake-up and ends on the next waking reading. With
    // the first 07:30 reading dropped it holds bed, wake-up and reading, hence W1 and R2.
    Check(run, 3,
        {"", {}, {"1 07:00:01.000 - 2 07:30:00.000 Rest"}, {"W1 R2 410 exists created:N work:N"}, {}});
    // Each day opens one second after the reading that closed the one before. The last ends at
    // 06:00:01 because the closing wake-up is 22:00 plus 8 hours and its created reading follows a
    // second later.
    Check(run, 2,
        {"", {}, {"2 07:30:01.000 - 3 07:30:00.000 Rest", "3 07:30:01.000 - 4 06:00:01.000 Rest"},
            {"W1 R2 420 exists created:N work:N", "none"}, {}});
    EXPECT_EQ(Readings(*run.DaysOf(3)[0]), QStringList{"ir 2 07:30"});
    EXPECT_EQ(Readings(*run.DaysOf(2)[0]), QStringList{"ir 3 07:30"});
    EXPECT_EQ(Readings(*run.DaysOf(2)[1]), QStringList{});
    // Days of about 24 hours draw no remark about their length from either rule.
    EXPECT_EQ(run.korvo.Explanations().Count(), 0);
    // One day from rule 3 and two from rule 2 make up the total, so no other rule built a day
    // here.
    EXPECT_EQ(run.Days().Count(), 3);
}

TEST(DayInterpreterPatterns, DiscontinuityDayAndTheRestDayAfterIt)
{
    TDayRun run({"w 1 07:00", "r 1 07:30 400", "d 1 12:00", "b 1 22:00", "w 2 07:00", "r 2 07:30 410",
        "b 2 22:00", "w 3 07:00", "r 3 07:30 420", "b 3 22:00"});
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
    // The day stops at the 07:00 wake-up, half an hour before the reading, so the waking has
    // reading index -1, value 0 and "missing".
    Check(run, 9,
        {"", {}, {"1 07:00:00.000 - 2 07:00:00.000 No Data"}, {"W2 R-1 0 missing created:N work:N"}, {}});
    EXPECT_EQ(Readings(*run.DaysOf(9)[0]), QStringList{});
    // After "D B" the next wake-up opens a first rest day (rule 3).
    Check(run, 3,
        {"", {}, {"2 07:00:01.000 - 3 07:30:00.000 Rest"}, {"W1 R2 420 exists created:N work:N"}, {}});
}

TEST(DayInterpreterPatterns, RestBetweenWorkDays)
{
    // The period starts 24 hours after the previous start of work, here 06:00 on day 3, and not at
    // the 05:00 wake-up.
    const QString tooShort = QStringLiteral("This period has NOT been included in the interpretation because "
                                            "it is marginally too short (%1). To be "
                                            "included it must be 9 hours and 30 minutes long or more.");
    const QString keptIn = QStringLiteral(
        "This period has been included in the interpretation but is only marginally long enough (%1). To be "
        "excluded it must be less than 9 hours and 30 minutes long.");
    // The time put in is the end of the period, 1 ms before the marker and cut to the minute, so
    // work at 10:30 appears as 10:29. The target of 16:00 gives 10 hours of rest from 06:00, above
    // the limit of 9 h 30 min.
    const QString removed = QStringLiteral(
        "This time span includes a short rest period which the interpretation has removed. If this had been "
        "included an extra complex would have resulted. To force the intepreter to Create a rest period move "
        "the "
        "start work marker and associated readings at %1 to 03/03/2024 16:00");
    // The target of 15:00 gives 9 hours of rest, below the limit.
    const QString included = QStringLiteral(
        "This time span includes a short rest period which the interpretation has included. If this had been "
        "excluded it would result in one less complex. To force the intepreter to exclude this rest period "
        "move "
        "the start work marker and associated readings at %1 to 03/03/2024 15:00");
    // The 05:00 wake-up lies before the period, hence W-1. The value is 410, the reading after the
    // rest day, not the 420 taken after work that same morning.
    const QString waking = QStringLiteral("W-1 R0 410 exists created:Y work:?");
    // Work at 15:30 gives 9 h 29 min 59.999 s and is out; 15:31 is in. The explained range below
    // the limit reaches down to 10:30, five hours, but above it ends at 16:30. At 16:31 the "Kept
    // In" remark goes while "Complex Created" stays.
    const TRuleCase cases[] = {
        {"10:29", {}, {}, {}, {}},
        {"10:30",
            {"Left Out 5 3 06:00:00.000 - 3 10:29:59.999",
                "Complex Excluded 5 3 06:00:01.000 - 3 10:29:59.999"},
            {}, {}, {tooShort.arg("4 hours and 29 minutes"), removed.arg("03/03/2024 10:29")}},
        {"15:30",
            {"Left Out 5 3 06:00:00.000 - 3 15:29:59.999",
                "Complex Excluded 5 3 06:00:01.000 - 3 15:29:59.999"},
            {}, {}, {tooShort.arg("9 hours and 29 minutes"), removed.arg("03/03/2024 15:29")}},
        {"15:31",
            {"Kept In 5 3 06:00:00.000 - 3 15:30:59.999",
                "Complex Created 5 3 06:00:01.000 - 3 15:30:59.999"},
            {"3 06:00:00.000 - 3 15:30:59.999 Rest"}, {waking},
            {keptIn.arg("9 hours and 30 minutes"), included.arg("03/03/2024 15:30")}},
        {"16:30",
            {"Kept In 5 3 06:00:00.000 - 3 16:29:59.999",
                "Complex Created 5 3 06:00:01.000 - 3 16:29:59.999"},
            {"3 06:00:00.000 - 3 16:29:59.999 Rest"}, {waking},
            {keptIn.arg("10 hours and 29 minutes"), included.arg("03/03/2024 16:29")}},
        {"16:31", {"Complex Created 5 3 06:00:01.000 - 3 16:30:59.999"},
            {"3 06:00:00.000 - 3 16:30:59.999 Rest"}, {waking}, {}},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.at.toStdString());
        // Day 1 is there to make day 2's 05:30 reading one that follows rest; without it the rest
        // period could not get a waking reading.
        TDayRun run({"w 1 07:00", "r 1 07:30 400", "b 1 22:00", //
            "w 2 05:00", "r 2 05:30 410", "s 2 06:00", "r 2 10:00 390", "e 2 14:00", "b 2 22:00", //
            "w 3 05:00", "r 3 05:30 420", "r 3 08:00 415", "s 3 " + c.at, "e 3 22:00", "b 3 23:00"});
        EXPECT_FALSE(run.korvo.WakingReadingProblem());
        Check(run, 5, c);
        // The script has one reading inside the span, at 08:00. The second, a second later, comes
        // with the created waking reading.
        for (const TPseudoDayReadOnly* day : run.DaysOf(5))
            EXPECT_EQ(Readings(*day), (QStringList{"ir 3 08:00", "ir 3 08:00:01"}));
        // The same match gives the work day before (rule 4).
        Check(run, 4,
            {"", {}, {"2 06:00:00.000 - 3 05:59:59.000 Day"}, {"W4 R5 420 exists created:N work:N"}, {}});
        // The markers w b, then w s e b, take events 0 to 5, so event 6 is day 3's wake-up and
        // carries the value after rest. Event 2 has none and keeps -1.
        EXPECT_EQ(run.Event(6).RestWakingReading, 410.0f);
        EXPECT_EQ(run.Event(2).RestWakingReading, -1.0f);
    }
}

TEST(DayInterpreterPatterns, RestBetweenWorkDaysWithoutRestWakingReading)
{
    // The record opens on a work day, so the 410 reading follows an unknown day and cannot serve
    // as a reading after rest. Work at 16:31 is late enough by length, yet the period is left out.
    TDayRun run({"w 2 05:00", "r 2 05:30 410", "s 2 06:00", "r 2 10:00 390", "e 2 14:00", "b 2 22:00", //
        "w 3 05:00", "r 3 05:30 420", "r 3 08:00 415", "s 3 16:31", "e 3 22:00", "b 3 23:00"});
    // The flag stays down because no wake-up in this record follows a rest day.
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
    Check(run, 5,
        {"", {"Left Out 5 3 06:00:00.000 - 3 16:30:59.999"}, {}, {},
            {"This period has been excluded because no rest waking reading could be Created. make sure there "
             "is at "
             "least one rest waking reading for the patient. This should be a reading on the day after a "
             "rest day "
             "within 90 minutes of waking and before starting work."}});
}

TEST(DayInterpreterPatterns, RestBeforeTheFirstWork)
{
    // The period opens one second after the first wake-up. Work at 13:30 leaves 7 h 29 min 58.999
    // s, under the limit of 7 h 30 min; 13:31 passes it. The created value is 420 because day 3's
    // waking is the one that follows rest, while day 2's 410 follows work.
    const TRuleCase cases[] = {
        {"13:30",
            {"Left Out 6 1 06:00:01.000 - 1 13:29:59.999",
                "Complex Excluded 6 1 06:00:02.000 - 1 13:29:59.999"},
            {}, {},
            {"This period has NOT been included in the interpretation because it is marginally too short (7 "
             "hours "
             "and 29 minutes). To be included it must be 7 hours and 30 minutes long or more.",
                "This time span includes a short rest period which the interpretation has removed. If this "
                "had been "
                "included an extra complex would have resulted. To force the intepreter to Create a rest "
                "period "
                "move the start work marker and associated readings at 01/03/2024 13:29 to 01/03/2024 "
                "16:00"}},
        {"13:31",
            {"Kept In 6 1 06:00:01.000 - 1 13:30:59.999",
                "Complex Created 6 1 06:00:02.000 - 1 13:30:59.999"},
            {"1 06:00:01.000 - 1 13:30:59.999 Rest"}, {"W-1 R0 420 exists created:Y work:?"},
            {"This period has been included in the interpretation but is only marginally long enough (7 "
             "hours and "
             "30 minutes). To be excluded it must be less than 7 hours and 30 minutes long.",
                "This time span includes a short rest period which the interpretation has included. If this "
                "had "
                "been excluded it would result in one less complex. To force the intepreter to exclude this "
                "rest "
                "period move the start work marker and associated readings at 01/03/2024 13:30 to 01/03/2024 "
                "15:00"}},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.at.toStdString());
        TDayRun run(
            {"w 1 06:00", "r 1 06:30 400", "r 1 10:00 390", "s 1 " + c.at, "e 1 20:00", "b 1 23:00", //
                "w 2 07:00", "r 2 07:30 410", "b 2 22:00", "w 3 07:00", "r 3 07:30 420", "b 3 22:00"});
        EXPECT_FALSE(run.korvo.WakingReadingProblem());
        Check(run, 6, c);
        // The 06:30 reading is gone as the first waking reading of the record, so 10:00 is what
        // remains of the script in this span.
        for (const TPseudoDayReadOnly* day : run.DaysOf(6))
            EXPECT_EQ(Readings(*day), (QStringList{"ir 1 10:00", "ir 1 10:00:01"}));
    }
}

TEST(DayInterpreterPatterns, FirstRestDayAfterWork)
{
    const QString tooSoon = QStringLiteral("This period has NOT been included in the interpretation because "
                                           "the time from the start of the period to "
                                           "going to bed is marginally too short (%1). To be included it "
                                           "must be 3 hours and 30 minutes long or more.");
    const QString lateEnough = QStringLiteral("This period has been included in the interpretation but the "
                                              "time from the start of the period to going to "
                                              "bed is only marginally long enough (%1). To be excluded it "
                                              "must be less than 3 hours and 30 minutes long.");
    // The day opens 24 hours after work started on day 1 and ends on day 3's waking reading.
    // Explanations show the span without the shift, so chopped(5) cuts off " Rest".
    const QString day = QStringLiteral("2 08:00:00.000 - 3 06:30:00.000 Rest");
    const QString waking = QStringLiteral("W2 R3 420 exists created:N work:N");
    // What counts is the time from 08:00 to bed, not the length of the day. It is measured to the
    // marker itself, so exactly 3 h 30 min (11:30) is in and 11:29:59 is out. Explanations cover
    // 10:30 up to, but not including, 12:30.
    const TRuleCase cases[] = {
        {"10:29", {}, {}, {}, {}},
        {"10:30", {"Left Out 8 " + day.chopped(5)}, {}, {}, {tooSoon.arg("2 hours and 30 minutes")}},
        {"11:29:59", {"Left Out 8 " + day.chopped(5)}, {}, {}, {tooSoon.arg("3 hours and 29 minutes")}},
        {"11:30", {"Kept In 8 " + day.chopped(5)}, {day}, {waking},
            {lateEnough.arg("3 hours and 30 minutes")}},
        {"12:30", {}, {day}, {waking}, {}},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.at.toStdString());
        TDayRun run({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "e 1 16:00", "b 1 22:00", //
            "w 2 06:00", "r 2 06:30 410", "r 2 09:00 405", "b 2 " + c.at, //
            "w 3 06:00", "r 3 06:30 420", "b 3 22:00"});
        EXPECT_FALSE(run.korvo.WakingReadingProblem());
        Check(run, 8, c);
        // The 06:30 reading of day 2 lies before the 08:00 opening and belongs to the work day.
        for (const TPseudoDayReadOnly* built : run.DaysOf(8))
            EXPECT_EQ(Readings(*built), (QStringList{"ir 2 09:00", "ir 3 06:30"}));
        // A rest day left out by this rule gets no removal notice under number 0 here, as no work
        // follows on day 3.
        EXPECT_EQ(run.ExplanationTexts(0), QStringList{});
    }
}

TEST(DayInterpreterPatterns, RestDayRemovedAsStillExposed)
{
    struct Case
    {
        QString bed, work;
        bool removed;
    };
    // The notice needs both an early bed and early work the next day. Bed at 11:30 meets the limit
    // of 3 h 30 min, so the rest day stands; work at 13:31 is the first time rule 1 accepts after
    // waking at 06:00.
    const Case cases[] = {{"10:30", "08:00", true}, {"11:30", "08:00", false}, {"10:30", "13:31", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.bed + u' ' + c.work).toStdString());
        TDayRun run({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "e 1 16:00", "b 1 22:00", //
            "w 2 06:00", "r 2 06:30 410", "r 2 09:00 405", "b 2 " + c.bed, //
            "w 3 06:00", "r 3 06:30 420", "s 3 " + c.work, "e 3 20:00", "b 3 23:00"});
        EXPECT_FALSE(run.korvo.WakingReadingProblem());
        if (!c.removed) {
            EXPECT_EQ(run.ExplanationTexts(0), QStringList{});
            continue;
        }
        // Both suggested moves clear a limit: bed at 12:00 is 4 hours after 08:00, where 3 h 30
        // min is needed, and waking at 00:00 leaves 8 hours before the 08:00 start, where more
        // than 7 h 30 min is needed.
        Check(run, 0,
            {"", {"Complex Excluded 0 2 08:00:00.000 - 3 08:00:00.000"}, {}, {},
                {"This time span originally included a rest day which has been removed as it is considered "
                 "to be "
                 "exposed from the previous day at work. This has resulted in one less complex than might be "
                 "expected. To force the intepreter to Create a rest period either move bed marker at "
                 "02/03/2024 "
                 "10:30 to 02/03/2024 12:00 or move the wake marker and associated waking reading at "
                 "03/03/2024 "
                 "06:00 to 03/03/2024 00:00"}});
    }
}

TEST(DayInterpreterPatterns, UnusualLengths)
{
    // An unusual length is reported but the day is still built. The first runs 07:00:01 to
    // 13:30:00, 6 h 29 min 59 s; the second lasts 29 h 30 min 59 s, shown as 1 day, 5 hours and 30
    // minutes.
    const TRuleCase cases[] = {
        {"short", {"Unusually Short 3 1 07:00:01.000 - 1 13:30:00.000"},
            {"1 07:00:01.000 - 1 13:30:00.000 Rest"}, {"W1 R2 410 exists created:N work:N"},
            {"This period is only 6 hours and 29 minutes which is unusually short."}},
        {"long", {"Unusually Long 3 1 07:00:01.000 - 2 12:31:00.000"},
            {"1 07:00:01.000 - 2 12:31:00.000 Rest"}, {"W1 R2 410 exists created:N work:N"},
            {"This period is encompasses 1 day, 5 hours and 30 minutes which is unusually long."}},
    };
    // Paired with cases by index, so the two arrays must keep the same order and size.
    const QStringList lines[] = {
        {"w 1 07:00", "r 1 07:30 400", "b 1 10:00", "w 1 13:00", "r 1 13:30 410", "b 1 22:00", "w 2 07:00",
            "r 2 07:30 420", "b 2 22:00"},
        {"w 1 07:00", "r 1 07:30 400", "b 1 22:00", "w 2 12:30", "r 2 12:31 410", "b 2 22:00", "w 3 07:00",
            "r 3 07:30 420", "b 3 22:00"},
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(cases[k].at.toStdString());
        TDayRun run(lines[k]);
        Check(run, 3, cases[k]);
    }
}

TEST(DayInterpreterPatterns, TwoWorkBlocksInADayNeedTheLongerPattern)
{
    TDayRun run(
        {"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "e 1 12:00", "s 1 13:00", "e 1 17:00", "b 1 22:00", //
            "w 2 06:00", "r 2 06:30 410", "s 2 08:00", "e 2 16:00", "b 2 22:00"});
    // Start, end, start and end lie between waking and bed on day 1, and the larger day sets the
    // value for the record.
    EXPECT_EQ(run.korvo.MaxEventsBetweenWB(), 4);
    // Both work blocks fall in one day, cut at 24 hours from the first start. Its records are four
    // work markers, bed, wake-up and reading, which gives W5 and R6.
    Check(
        run, 4, {"", {}, {"1 08:00:00.000 - 2 07:59:59.000 Day"}, {"W5 R6 410 exists created:N work:N"}, {}});
}

TEST(DayInterpreterPatterns, WakingReadingAfterTheDayBoundaryEndsTheWorkDay)
{
    // The boundary is the start of work a day later; a later waking reading
    // ends the work day (rules 4 and 7) and opens the rest day after it (rule 8).
    TDayRun run({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "e 1 16:00", "b 1 22:00", //
        "w 2 09:00", "r 2 09:30 410", "s 2 11:00", "e 2 17:00", "b 2 23:00", //
        "w 3 12:00", "r 3 12:30 420", "b 3 22:00", "w 4 07:00", "r 4 07:30 430", "b 4 22:00"});
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
    Check(
        run, 4, {"", {}, {"1 08:00:00.000 - 2 09:30:00.000 Day"}, {"W3 R4 410 exists created:N work:N"}, {}});
    // A start at exactly 11:00 is a day shift.
    Check(
        run, 7, {"", {}, {"2 11:00:00.000 - 3 12:30:00.000 Day"}, {"W3 R4 420 exists created:N work:N"}, {}});
    // The rest day opens 1 ms after the reading that closed the work day, so the two do not share
    // it.
    Check(run, 8,
        {"", {}, {"3 12:30:00.001 - 4 07:30:00.000 Rest"}, {"W1 R2 430 exists created:N work:N"}, {}});
    EXPECT_EQ(Joined(Readings(*run.DaysOf(4)[0])), Joined({"ir 2 09:30"}));
    EXPECT_EQ(Joined(Readings(*run.DaysOf(7)[0])), Joined({"ir 3 12:30"}));
    EXPECT_EQ(Joined(Readings(*run.DaysOf(8)[0])), Joined({"ir 4 07:30"}));
}

TEST(DayInterpreterPatterns, EarlierStartNextDayEndsTheWorkDayASecondBefore)
{
    TDayRun run({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "e 1 16:00", "b 1 22:00", //
        "w 2 05:00", "r 2 05:30 410", "s 2 07:00", "e 2 15:00", "b 2 22:00", //
        "w 3 06:00", "r 3 06:30 420", "s 3 08:00", "e 3 16:00", "b 3 22:00"});
    EXPECT_FALSE(run.korvo.WakingReadingProblem());
    const QStringList days = run.DayTexts(4);
    // Must hold before days[0] and DaysOf(4)[0] are used, as a missing day would make them read
    // past the end.
    ASSERT_EQ(days.size(), 2);
    // Work on day 2 starts at 07:00, before the 24 hours are over, so the day gives way one second
    // earlier and the two work days do not overlap.
    EXPECT_EQ(days[0].toStdString(), "1 08:00:00.000 - 2 06:59:59.000 Day");
    EXPECT_EQ(TDayRun::WakingText(*run.DaysOf(4)[0]).toStdString(), "W3 R4 410 exists created:N work:N");
    // On day 3 the gap from the 07:00 boundary to work at 08:00 is one hour, far below the 9 h 30
    // min that rule 5 needs.
    EXPECT_EQ(run.DayTexts(5).size(), 0);
}
