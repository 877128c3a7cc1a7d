/*
 * Runs single script commands through the script runner and compares the messages they leave with
 * the exact texts expected. For each case the fixture writes a record, a file of expected values
 * and a one-line script into a temporary folder, runs the script and keeps the messages. The cases
 * cover agreement, wrong values, the user's number format, unreadable values and differing counts
 * of drop words. A line that compares and disagrees ends with "Test failed", while one whose
 * expected values cannot be read leaves a single error message quoting the line.
 */
#include "testscript/RunTestScript.h"

#include "FakeCallEngine.h"
#include "foundation/core/ProgramInformation.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

// The day-interpreter and work-exposure commands against small records whose
// results are worked out by hand (see tests/kts/day_interpreter.kts): one
// wrong value in an otherwise right expected file gives exactly its label.

namespace {

class TestScriptDayCommandsTest : public ::testing::Test
{
protected:
    // Runs one record command on a record of tests/data/kts and the expected text.
    bool Run(const QString& word, const QString& record, const QByteArray& expected)
    {
        // The record and the expected values sit beside the script, so its line can name them
        // without a folder.
        Folder.Write(record, ReadFixture(QStringLiteral("kts/") + record));
        Folder.Write(QStringLiteral("expected.txt"), expected);
        // Gives for example WAKINGREADING "three_work_days.kxf" "expected.txt", where the quotes
        // are part of the script line. It is kept in a member because error messages quote the
        // line in full.
        Line = word + QStringLiteral(" \"") + record + QStringLiteral("\" \"expected.txt\"");
        const QString script = Folder.Write(QStringLiteral("script.kts"), Line.toUtf8());
        // A new recorder for each run, so a test that calls Run in a loop sees the messages of its
        // latest run alone.
        Results = std::make_shared<TRecordingUserMessages>();
        TRunTestScript runner(Engine);
        return runner.RunTestScript(script, Results);
    }

    // Declared before Settings, which takes its file path from this folder: members are built in
    // this order and destroyed in reverse, so the folder outlasts the settings.
    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    TFakeCallEngine Engine;
    std::shared_ptr<TRecordingUserMessages> Results;
    QString Line;
};

const QString WorkDays = QStringLiteral("three_work_days.kxf");
const QString NoWaking = QStringLiteral("no_waking_reading.kxf");
const QString OneLow = QStringLiteral("one_low_reading.kxf");
// The value 380 with its lower and upper limits, 123.9613 on either side, as the first line of an
// EXTREMEREADINGS file. The dates of the extreme readings follow it, one to a line.
const QByteArray Limits = "380 256.0387 503.9613\n";

// The version-2 timepoint file of a record without rest days, with the
// required drops of the bins (not compared: -1) as written.
QByteArray TimepointV2(const QByteArray& requiredDrops)
{
    // Four lines come out: two that each hold a pair of zeros, then the required drops, then the
    // twelve drop results. A caller passes twelve tab-separated drops, one for each "Not Sure".
    return "0 0\n0 0\n" + requiredDrops
        + "\nNot Sure\tNot Sure\tNot Sure\tNot Sure\tNot Sure\tNot Sure\tNot "
          "Sure\tNot Sure\tNot Sure\tNot Sure\tNot Sure\tNot Sure\n";
}

} // namespace

TEST_F(TestScriptDayCommandsTest, HandWorkedFilesPass)
{
    const struct
    {
        const char* word;
        QString record;
        const char* expected;
    } cases[] = {
        {"WAKINGREADING", WorkDays, "waking_readings.txt"},
        {"INTERPRETATION", WorkDays, "interpretation_4.txt"},
        {"WORKEXPOSURE", WorkDays, "work_exposures.txt"},
        {"INTERPRETATIONMESSAGE", NoWaking, "messages.txt"},
        // Steps that build no day are checked on their explanations alone.
        {"INTERPRETATION", NoWaking, "interpretation_7_left_out.txt"},
        {"INTERPRETATION", QStringLiteral("removed_rest_day.kxf"), "interpretation_0.txt"},
        {"SLEEPINGLENGTHS", WorkDays, "sleeping_lengths.txt"},
        {"WORKINGLENGTHS", WorkDays, "working_lengths.txt"},
        {"DAYEXCLUDE", OneLow, "day_readings.txt"},
        {"EXTREMEREADINGS", OneLow, "extreme_readings.txt"},
        {"HOURLYERRORBARS", WorkDays, "hourly_error_bars.txt"},
        {"HOURLYFROMWAKINGERRORBARS", WorkDays, "hourly_from_waking_error_bars.txt"},
        {"TIMEPOINT", WorkDays, "timepoint_no_rest.txt"},
        {"TIMEPOINTFROMWAKING", WorkDays, "timepoint_from_waking_no_rest.txt"},
        {"TIMEPOINTV2", WorkDays, "timepoint_v2_no_rest.txt"},
        {"TIMEPOINTV2FROMWAKING", WorkDays, "timepoint_v2_from_waking_no_rest.txt"},
        {"252", WorkDays, "two_five_two.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_TRUE(Run(QLatin1String(c.word), c.record, ReadFixture(QStringLiteral("kts/") + c.expected)));
        EXPECT_EQ(Results->Texts().join(u'|').toStdString(), "Test successful");
    }
    // Without a waking reading neither the created flag nor the PEF is compared.
    EXPECT_TRUE(
        Run(QStringLiteral("WAKINGREADING"), WorkDays, "no YES 999\nYes No 410\nYes No 420\nYes Yes 420\n"));
}

TEST_F(TestScriptDayCommandsTest, WrongValuesGiveTheirLabels)
{
    // The labels count in different ways. Timepoint points start at 0, so the fourth word or drop
    // is point 3, while days and the rows of 252 start at 1: its second row has shift type 5 where
    // 1 is found, and its third row has mean 391 where 390 is found.
    const struct
    {
        // SLEEPINGLENGTHS and WORKINGLENGTHS report a length as a date and time counted from day
        // zero, which prints as 30/12/1899. So 30/12/1899 07:59 stands for a length of seven hours
        // and fifty-nine minutes, not for a moment in that year.
        const char* word;
        // The closest wrong times are four minutes out, such as 08:04 or 07:56 against 08:00, so a
        // tolerance widened to four minutes or more would let them pass and break these cases.
        QString record;
        // For the hourly commands the right file is read and one number in it replaced. The number
        // must stand in that file in exactly that form, such as 410.0000, or nothing is replaced
        // and the line passes where a failure is expected.
        QByteArray expected;
        // The messages in the order they are sent, without the closing "Test failed", which the
        // loop adds. "Extra" means that the record yields more items than the file lists, and
        // "Missing" fewer: for three days, two lengths give " Extra day" and four give " Missing
        // day".
        QStringList messages;
    } cases[] = {
        {"WAKINGREADING", WorkDays, "No No 0\nYes No 415\nYes No 420\nYes Yes 420\n",
            {"Error: Incorrect value of waking PEF for 02/03/2024 06:00. Value found 410.0000, correct value "
             "415.0000."}},
        {"WAKINGREADING", WorkDays, "No No 0\nYes No 410\nYes No 420\nYes No 420\n",
            {"Error: Incorrect value of waking reading Created for 04/03/2024 06:00. Value found -1, correct "
             "value 0."}},
        // The first wake-up follows an unknown day: its reading is no waking reading.
        {"WAKINGREADING", WorkDays, "Yes No 400\nYes No 410\nYes No 420\nyes yes 420\n",
            {"Error: Incorrect value of waking reading exists for 01/03/2024 06:00. Value found 0, correct "
             "value -1.",
                "Error: Incorrect value of waking PEF for 01/03/2024 06:00. Value found -1.0000, correct "
                "value "
                "400.0000."}},
        {"INTERPRETATION", WorkDays, "4\n1 3 2024 8 0 2 3 2024 7 50\n2 3 2024 8 0 3 3 2024 7 59\n",
            {"Error: Incorrect period end date / time. Value found 02/03/2024 07:59, correct value "
             "02/03/2024 "
             "07:50."}},
        // A step that selects neither a day nor an explanation compares nothing, so it cannot pass.
        {"INTERPRETATION", WorkDays, "9\n", {"No day or explanation has step 9."}},
        {"INTERPRETATION", WorkDays, "4\n1 3 2024 8 0 2 3 2024 7 59\n2 3 2024 8 4 3 3 2024 7 59\n",
            {"Error: Incorrect period start date / time. Value found 02/03/2024 08:00, correct value "
             "02/03/2024 08:04."}},
        {"WORKEXPOSURE", WorkDays,
            "1 3 2024 8 0 1 3 2024 16 0\n2 3 2024 8 0 2 3 2024 16 0\n3 3 2024 8 0 3 3 2024 17 0\n",
            {"Error: Incorrect end time for Office. Value found 03/03/2024 16:00, correct value 03/03/2024 "
             "17:00."}},
        {"WORKEXPOSURE", WorkDays,
            "1 3 2024 8 0 1 3 2024 16 0\n2 3 2024 7 56 2 3 2024 16 0\n3 3 2024 8 0 3 3 2024 16 0\n",
            {"Error: Incorrect start time for Bakery. Value found 02/03/2024 08:00, correct value 02/03/2024 "
             "07:56."}},
        {"INTERPRETATIONMESSAGE", NoWaking, "1 3 2024 6 0 6 3\n1 3 2024 13 31 7 4\n",
            {"Error: Incorrect type for message on 01/03/2024 13:31. Value found 3, correct value 4."}},
        {"INTERPRETATIONMESSAGE", NoWaking, "1 3 2024 6 0 6 3\n1 3 2024 13 31 5 3\n",
            {"Error: Incorrect sequence for message on 01/03/2024 13:31. Value found 7, correct value 5."}},
        {"INTERPRETATIONMESSAGE", NoWaking, "1 3 2024 6 0 6 3\n1 3 2024 13 35 7 3\n",
            {"Error: Incorrect start date for message. Value found 01/03/2024 13:31, correct value "
             "01/03/2024 "
             "13:35."}},
        {"SLEEPINGLENGTHS", WorkDays, "7:50:00\n8:00:00\n8:00:00\n",
            {"Error: Incorrect time sleeping on 1st day. Value found 30/12/1899 07:59, correct value "
             "30/12/1899 07:50."}},
        {"SLEEPINGLENGTHS", WorkDays, "8:00:00\n8:00:00\n", {" Extra day"}},
        {"SLEEPINGLENGTHS", WorkDays, "8:00:00\n8:00:00\n8:00:00\n8:00:00\n", {" Missing day"}},
        {"WORKINGLENGTHS", WorkDays, "8:00:00\n8:00:00\n9:00:00\n",
            {"Error: Incorrect time working on 3rd day. Value found 30/12/1899 08:00, correct value "
             "30/12/1899 09:00."}},
        {"DAYEXCLUDE", OneLow, "5\n4\n",
            {"Error: Incorrect number of readings for day 1. Value found 5, correct value 4."}},
        {"EXTREMEREADINGS", OneLow, "380 256.0387 504\n2/3/2024 15:00:00\n",
            {"Error: Incorrect upper conidence limitValue found 503.9613, correct value 504.0000."}},
        {"EXTREMEREADINGS", OneLow, Limits + "2/3/2024 13:00:00\n",
            {"Error: Incorrect Date / Time of extreme reading. Value found 02/03/2024 15:00, correct value "
             "02/03/2024 13:00."}},
        {"EXTREMEREADINGS", OneLow, Limits + "2/3/2024 15:00:00\n1/3/2024 07:00:00\n",
            {" Missing extreme reading"}},
        {"EXTREMEREADINGS", OneLow, Limits, {" Extra extreme reading"}},
        // A wrong first date fails even when the second is right.
        {"EXTREMEREADINGS", QStringLiteral("two_low_readings.kxf"),
            "371.4286 229.0791 513.7781\n1/3/2024 17:00:00\n2/3/2024 19:00:00\n",
            {"Error: Incorrect Date / Time of extreme reading. Value found 01/03/2024 19:00, correct value "
             "01/03/2024 17:00."}},
        {"HOURLYERRORBARS", WorkDays,
            ReadFixture(QStringLiteral("kts/hourly_error_bars.txt")).replace("410.0000", "411"),
            {"Error: Incorrect 3rd work mean. Value found 410.0000, correct value 411.0000."}},
        {"HOURLYFROMWAKINGERRORBARS", WorkDays,
            ReadFixture(QStringLiteral("kts/hourly_from_waking_error_bars.txt")).replace("375.7735", "376"),
            {"Error: Incorrect 4th work upper limit. Value found 375.7735, correct value 376.0000."}},
        {"TIMEPOINT", WorkDays,
            "0 5\n0 0 0\nNot Sure\tNot Sure\tNot Sure\tYes\tNot Sure\tNot Sure\tNot Sure\tNot Sure\tNot "
            "Sure\tNot Sure\tNot Sure\tNot Sure\n",
            {"Error: incorrect dof for one way anova. Value found 0, correct value 5.",
                "Error: incorrect significant drop  at point 3 in timepoint calculations. Value found Not "
                "Sure, "
                "correct value Yes."}},
        {"TIMEPOINTFROMWAKING", WorkDays, "0 0\n0 1.5 0\n\n",
            {"Error: incorrect T Distribution Statistic in timepoint from waking calculations. Value found "
             "0.0000, correct value 1.5000."}},
        {"TIMEPOINTFROMWAKING", WorkDays, "0 0\n0 0 0\nNo\n",
            {"There are less drop comparisons calculated than the correct number in the timepoint from "
             "waking "
             "calculations. Number calculated: 0"}},
        {"TIMEPOINTV2", WorkDays, TimepointV2("-1\t-1\t-1\t2.5\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1"),
            {"Error: incorrect required drop to be significant at point 3 in timepoint version 2 "
             "calculations. "
             "Value found -1.0000, correct value 2.5000."}},
        {"TIMEPOINTV2FROMWAKING", WorkDays, "0 0\n0 0\n1.5\n\n",
            {"There are less required drop values calculated than the correct number in the timepoint "
             "version 2 "
             "from waking calculations. Number calculated: 0"}},
        {"TIMEPOINTV2FROMWAKING", WorkDays, "0 0\n0 0\n\nYes\n",
            {"There are less drop comparisons calculated than the correct number in the timepoint version 2 "
             "from waking calculations. Number calculated: 0"}},
        {"252", WorkDays, "1 380 390 400\n1 375 390 405\n5 370 390 410\n1 365 391 415\n1 360 390 420\n",
            {"Error: Incorrect type of shift for 2. Value found 1, correct value 5.",
                "Error: Incorrect mean for 3. Value found 390.0000, correct value 391.0000."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messages.join(u'|').toStdString());
        EXPECT_FALSE(Run(QLatin1String(c.word), c.record, c.expected));
        // Comparing the joined list pins the number and order of the messages as well as their
        // texts, so a wrong value must not set off messages about its neighbours.
        EXPECT_EQ(Results->Texts().join(u'|').toStdString(),
            (c.messages + QStringList{QStringLiteral("Test failed")}).join(u'|').toStdString());
    }
}

TEST_F(TestScriptDayCommandsTest, RequiredDropsAreReadInTheUsersNumberFormat)
{
    ScopedLocale german(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    // With the comma as decimal sign, -1,0 reads as -1 and agrees with the calculated drop. A
    // plain -1 reads alike in either format.
    EXPECT_TRUE(Run(QStringLiteral("TIMEPOINTV2"), WorkDays,
        TimepointV2("-1,0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1")));
    // The point is no decimal sign here, so 1.5 must be refused and not read as some other number.
    EXPECT_FALSE(Run(QStringLiteral("TIMEPOINTV2"), WorkDays,
        TimepointV2("1.5\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1")));
    // Run has replaced both Results and Line, so they belong to the second call. The refused value
    // ends the line with an error in place of "Test failed".
    EXPECT_EQ(Results->Texts().join(u'|').toStdString(),
        (QStringLiteral("Error performing test \"") + Line
            + QStringLiteral("\": '1.5' is not a valid floating point value"))
            .toStdString());
}

TEST_F(TestScriptDayCommandsTest, UnreadableValuesFailTheLine)
{
    const struct
    {
        const char* word;
        QString record;
        // The single WORKEXPOSURE line holds ten numbers, a start and an end of five numbers each,
        // so the first number wanted for the second period is value 11.
        QByteArray expected;
        // The text that follows the quoted line. The file has Perhaps but the message PERHAPS,
        // because the word is put in capitals before it is reported.
        QString error;
    } cases[] = {
        {"INTERPRETATIONMESSAGE", NoWaking, "31 2 2024 6 0 6 3\n", "Invalid argument to date encode"},
        {"WAKINGREADING", WorkDays, "Perhaps No 400\n", "\"Yes\" or \"No\" expected, \"PERHAPS\" found"},
        // A short file does not read zeros: Bakery's second work period lacks its line.
        {"WORKEXPOSURE", WorkDays, "1 3 2024 8 0 1 3 2024 16 0\n",
            QStringLiteral("The expected-values file ") + Folder.File(QStringLiteral("expected.txt"))
                + QStringLiteral(" ends before value 11.")},
        {"TIMEPOINT", WorkDays, "0 0\n0 0 0\nMaybe\n", "Error in T3S value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_FALSE(Run(QLatin1String(c.word), c.record, c.expected));
        EXPECT_EQ(Results->Texts().join(u'|').toStdString(),
            (QStringLiteral("Error performing test \"") + Line + QStringLiteral("\": ") + c.error)
                .toStdString());
    }
}

// Three work days with readings 1, 3, 5, 7 and 9 hours after waking (from-waking
// steps 0 to 4) and three rest days with readings 1 to 7 hours after waking
// (steps 0 to 3): every step has three readings on each curve, so the drops are
// compared up to the last step both curves reach, step 3, and four are calculated.
TEST_F(TestScriptDayCommandsTest, FromWakingDropWordsMatchTheCalculatedCount)
{
    const QString record = QStringLiteral("work_and_rest_from_waking.kxf");
    // The wording describes the calculated count against the file: three words in the file give
    // "more", five give "less", and four give neither message.
    const QString more =
        QStringLiteral("There are more drop comparisons calculated than the correct number in "
                       "the timepoint from waking calculations. Number calculated: 4");
    const QString less =
        QStringLiteral("There are less drop comparisons calculated than the correct number in "
                       "the timepoint from waking calculations. Number calculated: 4");
    const struct
    {
        QByteArray words;
        QStringList counts;
    } cases[] = {
        {"No\tNo\tNo", {more}},
        {"No\tNo\tNo\tNo", {}},
        {"No\tNo\tNo\tNo\tNo", {less}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        // The result is not used, because the line fails in all three cases: even four words, the
        // right count, do not make it pass with these expected values.
        Run(QStringLiteral("TIMEPOINTFROMWAKING"), record, "0 0\n0 0 0\n" + c.words + "\n");
        QStringList counts;
        // Other mismatches on this line may leave messages too. Only those about the count matter
        // here, so the rest are passed over.
        for (const QString& text : Results->Texts())
            if (text.startsWith(QStringLiteral("There are ")))
                counts.append(text);
        EXPECT_EQ(counts.join(u'|').toStdString(), c.counts.join(u'|').toStdString());
        // Shows that the run got as far as judging the line; an error in reading the values would
        // leave a different last message.
        EXPECT_EQ(Results->Texts().last().toStdString(), "Test failed");
    }
}
