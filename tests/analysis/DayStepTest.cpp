/*
 * Checks how day interpretation regroups a calendar-day record into work-based days, and what is
 * left behind when it cannot. Two tests drive a whole record: events go in through Fill, Interpret
 * returns the resulting day list, and the record's interpreter then supplies flags and
 * explanations. The third takes an interpreted list, hands it to a separate step and calls
 * Manipulate directly, so that the step's state can be read after the exception.
 */
#include "DayInterpreterFixture.h"
#include "analysis/InterpretationError.h"

#include <gtest/gtest.h>

TEST(DayStep, DailyWorkGivesWorkDaysToTheSameClockTimeNextDay)
{
    TAnalysisRecord record;
    // Each entry gives a kind of event, a day number and a clock time, followed by a value for
    // readings. Day 1 is 1 March 2024, as the dates in the next test's explanations show.
    record.Fill({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 12:00 380", "e 1 16:00", "b 1 22:00", //
        "w 2 06:00", "r 2 06:30 410", "s 2 08:00", "r 2 12:00 370", "e 2 16:00", "b 2 22:00", //
        "w 3 06:00", "r 3 06:30 420", "s 3 08:00", "r 3 12:00 360", "e 3 16:00", "b 3 22:00"});
    record.Settings().SetDay(true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    EXPECT_TRUE(record.interpreter.InterpretationReadOnly().Day());
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    EXPECT_TRUE(days.DayTypes().Contains(pdtDay));
    ASSERT_NE(record.interpreter.DayInterpreter(), nullptr);
    EXPECT_EQ(record.interpreter.DayInterpreter()->Explanations().Count(), 0);
    EXPECT_EQ(record.interpreter.DayInterpreter()->AllExplanations(), QString());

    ASSERT_EQ(days.Count(), 3);
    // Each window runs from one start of work to one second before that clock time on the next
    // day. The morning that closes a window belongs to it: day 1 gets its waking value 410 from
    // 06:30 on day 2. The 400 of the first morning is in no expected list, though the first
    // wake-up stays in day 1.
    const QString expected[][3] = {
        {"1 08:00:00.000 - 2 07:59:59.000 Day", "W4 R5 410 exists created:N work:N",
            "w 1 06:00|s 1 08:00|ir 1 12:00|e 1 16:00|b 1 22:00|w 2 06:00|ir 2 06:30"},
        {"2 08:00:00.000 - 3 07:59:59.000 Day", "W4 R5 420 exists created:N work:N",
            "s 2 08:00|ir 2 12:00|e 2 16:00|b 2 22:00|w 3 06:00|ir 3 06:30"},
        // The closing wake-up, 8 hours after the last bed, has a created reading.
        {"3 08:00:00.000 - 4 07:59:59.000 Day", "W4 R5 420 exists created:Y work:N",
            "s 3 08:00|ir 3 12:00|e 3 16:00|b 3 22:00|w 4 06:00|ir 4 06:00:01|b 4 14:00"},
    };
    const int sequences[] = {4, 4, 7};
    // Day 3 has no following morning in the input. Its created reading sits one second after the
    // added 06:00 wake-up and repeats 420, the last real waking value.
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(d);
        EXPECT_EQ(TDayRun::DayText(day), expected[d][0]);
        EXPECT_EQ(TDayRun::WakingText(day), expected[d][1]);
        EXPECT_EQ(Items(day).join(u'|'), expected[d][2]);
        EXPECT_EQ(day.DaySequence(), sequences[d]);
        EXPECT_EQ(day.OriginalShift(), osDay);
    }
}

// Day interpretation is asked for but cannot be done, so Day() reads false afterwards and the list
// keeps one midnight-to-midnight day. This is not reported as an error: the reasons are in the
// explanations.
TEST(DayStep, WakingReadingProblemKeepsCalendarDaysAndItsExplanations)
{
    TAnalysisRecord record;
    record.Fill({"w 1 06:00", "r 1 06:30 400", "r 1 10:00 390", "s 1 13:31", "e 1 20:00", "b 1 23:00"});
    record.Settings().SetDay(true);
    const TPseudoDayListReadOnly& days = record.Interpret();
    EXPECT_FALSE(record.interpreter.InterpretationReadOnly().Day());
    EXPECT_EQ(record.interpreter.ErrorMessage(), QString());
    ASSERT_EQ(days.Count(), 1);
    EXPECT_FALSE(days.DayTypes().Contains(pdtDay));
    EXPECT_EQ(TDayRun::DayText(days.getPseudoDayReadOnly(0)).toStdString(),
        "1 00:00:00.000 - 1 23:59:59.999 Afternoon");

    const TKorvoInterpretation* korvo = record.interpreter.DayInterpreter();
    ASSERT_NE(korvo, nullptr);
    EXPECT_TRUE(korvo->WakingReadingProblem());
    EXPECT_TRUE(korvo->NoWorkWakingReadings());
    EXPECT_FALSE(korvo->NoRestWakingReadings());
    // The first span runs from one second after the wake-up to one second before work. The second
    // ends at 07:00 on 2 March, 8 hours after the 23:00 bedtime.
    EXPECT_EQ(korvo->AllExplanations(),
        QStringLiteral(
            "01/03/2024 06:00:01 - 01/03/2024 13:30:59\r"
            "This period has been excluded because no rest waking reading could be Created. Make sure "
            "there is at least one rest waking reading for the patient. This should be a reading on the "
            "day after a rest day within 90 minutes of waking and before starting work.\r\r"
            "01/03/2024 13:31:00 - 02/03/2024 07:00:00\r"
            "This period has not been included because there is no waking reading and it was not "
            "possible to Create one. To include this period please add a reading within 90 minutes of "
            "02/03/2024 07:00."));
}

// Work starts at 08:00, before the 09:00 wake-up, so Manipulate raises. The input days are copied
// to the output first and can still be read there.
TEST(DayStep, EventsOutOfOrderRaiseAfterCopyingTheInput)
{
    TAnalysisRecord record;
    record.Fill({"s 1 08:00", "w 1 09:00", "r 1 09:30 400", "b 1 22:00"});
    const TPseudoDayListReadOnly& days = record.Interpret();
    TDayInterpretation step;
    step.SetPseudoDaysIn(days);
    try {
        step.Manipulate(nullptr);
        // FAIL also ends the test, so the state checks below run only after an exception.
        FAIL() << "no exception";
    } catch (const EInterpretationError& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("Events must be in the correct order to perform day interpretation"));
    }
    EXPECT_EQ(step.Interpreter(), nullptr);
    EXPECT_FALSE(step.WakingReadingProblem());
    ASSERT_EQ(step.PseudoDaysOut().Count(), 1);
    EXPECT_EQ(Items(step.PseudoDaysOut().getPseudoDayReadOnly(0)), Items(days.getPseudoDayReadOnly(0)));
}
