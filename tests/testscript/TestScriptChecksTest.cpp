/*
 * Exercises the checks that judge a found value against a correct one. Each check returns whether
 * the two agree and, if they do not, sends one message made of the label, the found value and the
 * correct value to the recorder it was built with; the tests then read that recorder back. The
 * argument order varies: the real and date checks take the found value first, the others the
 * correct value first.
 */
#include "testscript/TestScriptChecks.h"

#include "foundation/core/DateTime.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

TEST(TestScriptChecks, AgreementSendsNothing)
{
    TRecordingUserMessages results;
    TTestScriptChecks checks(results);
    const TDateTime noon = EncodeDate(2019, 2, 1) + 0.5;
    EXPECT_TRUE(checks.CheckInteger(7, 7, QStringLiteral("L ")));
    EXPECT_TRUE(checks.CheckReal(QStringLiteral("L "), 0.001, 12.3455, 12.3460));
    EXPECT_TRUE(checks.CheckReal(QStringLiteral("L "), 0.1, 12.35, 12.3));
    // 1.0 / 480 of a day is three minutes and 2.0 / 1440 is two, so the difference is within the
    // tolerance.
    EXPECT_TRUE(checks.CheckDateTime(QStringLiteral("L "), 1.0 / 480, noon + 2.0 / 1440, noon));
    EXPECT_TRUE(checks.CheckBoolean(false, false, QStringLiteral("L ")));
    EXPECT_TRUE(checks.CheckT3S(tsNotSure, tsNotSure, QStringLiteral("L ")));
    EXPECT_TRUE(checks.CheckText(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("L ")));
    EXPECT_TRUE(results.Messages().empty());
}

TEST(TestScriptChecks, DateTimesAgreeUpToTheToleranceOnWholeMilliseconds)
{
    TRecordingUserMessages results;
    TTestScriptChecks checks(results);
    const TDateTime correct = EncodeDate(2019, 2, 28) + EncodeTime(23, 58, 0, 0);
    const TDateTime threeMinutes = 1.0 / 480;
    // From 23:58 to 00:01 on the next day is 180000 ms, exactly the tolerance, which must still
    // pass. Comparing the raw day fractions could fail here through rounding.
    EXPECT_TRUE(checks.CheckDateTime(
        QStringLiteral("A "), threeMinutes, EncodeDate(2019, 3, 1) + EncodeTime(0, 1, 0, 0), correct));
    EXPECT_TRUE(checks.CheckDateTime(QStringLiteral("B "), threeMinutes,
        EncodeDate(2019, 2, 28) + EncodeTime(0, 8, 0, 0), EncodeDate(2019, 2, 28) + EncodeTime(0, 5, 0, 0)));
    // One millisecond more, 180001 ms, must fail. The message shows times to the minute, so it
    // reads as if the accepted time above had been refused.
    EXPECT_FALSE(checks.CheckDateTime(
        QStringLiteral("C "), threeMinutes, EncodeDate(2019, 3, 1) + EncodeTime(0, 1, 0, 1), correct));
    EXPECT_EQ(results.Texts(),
        QStringList({QStringLiteral("C Value found 01/03/2019 00:01, correct value 28/02/2019 23:58.")}));
}

TEST(TestScriptChecks, DifferenceMessages)
{
    TRecordingUserMessages results;
    TTestScriptChecks checks(results);
    const TDateTime noon = EncodeDate(2019, 2, 1) + 0.5;
    // The label goes in front of the message as it stands: without a trailing space it runs
    // straight into "Value found".
    EXPECT_FALSE(checks.CheckInteger(12, -3, QStringLiteral("Incorrect numerator for A")));
    EXPECT_FALSE(checks.CheckReal(QStringLiteral("Error: x. "), 0.1, 12.45, 12.3));
    // Four decimals are shown, so 0.00005 appears as 0.0001.
    EXPECT_FALSE(checks.CheckReal(QStringLiteral("R "), 0.001, 0.00005, -1.5));
    EXPECT_FALSE(checks.CheckDateTime(QStringLiteral("D "), 1.0 / 480, noon + 4.0 / 1440, noon));
    // Booleans are reported as -1 for true and 0 for false.
    EXPECT_FALSE(checks.CheckBoolean(true, false, QStringLiteral("B ")));
    EXPECT_FALSE(checks.CheckT3S(tsYes, tsNotSure, QStringLiteral("T ")));
    EXPECT_FALSE(checks.CheckT3S(tsNotSure, tsNo, QStringLiteral("T ")));
    EXPECT_FALSE(
        checks.CheckText(QStringLiteral("01/02/2019"), QStringLiteral("01/02/2019 "), QStringLiteral("X ")));
    EXPECT_FALSE(checks.CheckText(QStringLiteral("Yes"), QStringLiteral("yes"), QStringLiteral("X ")));
    EXPECT_EQ(results.Texts(),
        QStringList({
            QStringLiteral("Incorrect numerator for AValue found -3, correct value 12."),
            QStringLiteral("Error: x. Value found 12.4500, correct value 12.3000."),
            QStringLiteral("R Value found 0.0001, correct value -1.5000."),
            QStringLiteral("D Value found 01/02/2019 12:04, correct value 01/02/2019 12:00."),
            QStringLiteral("B Value found 0, correct value -1."),
            QStringLiteral("T Value found Not Sure, correct value Yes."),
            QStringLiteral("T Value found No, correct value Not Sure."),
            QStringLiteral("X Value found 01/02/2019 , correct value 01/02/2019."),
            QStringLiteral("X Value found yes, correct value Yes."),
        }));
    for (const RecordedUserMessage& m : results.Messages()) {
        EXPECT_TRUE(m.caption.isEmpty());
        EXPECT_TRUE(m.url.isEmpty());
    }
}
