/*
 * Checks the wording of the mismatch messages of the calculation commands, one wrong value at a
 * time. A table row names a command, a record fixture and an expected file that would pass, and
 * gives one replacement line for that file. The loop patches the line in memory, runs the command
 * and compares the whole output with the one message of the row followed by "Test failed". A new
 * row therefore needs a replacement line in which just one value differs, or a count that is
 * wrong.
 */
#include "CalculationCommandRun.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

// Each case takes the passing expected file of a command over a record
// fixture, puts one wrong line in it and names the one message that the
// wrong value must give. Some labels run straight on into "Value found".
TEST_F(CalculationCommandRun, OneWrongValueGivesItsExactLabel)
{
    struct Case
    {
        // The command word as a script line would have it.
        const char* word;
        const char* record;
        // Name of a fixture under kts/ that matches the record. It is read again for each row, so
        // a line replaced in one row does not reach the next.
        const char* expectedFile;
        // Zero-based index into the expected file split at line feeds; 0 is its first line.
        int line;
        // Replaces the whole line, so the values that should still match have to be repeated here.
        // It has no line end; the loop adds the CR.
        const char* wrongLine;
        // The error text alone. The "Test failed" that follows is added in the comparison.
        const char* message;
    };
    const Case cases[] = {
        {"AVERAGEHOUR", "work_and_rest.kxf", "averagehour.txt", 2, "1 0 0 500 0 520 0 0 0 0 0 0",
            "Error: Incorrect Average PEF between 00:30 and 02:30 for rest shift. Value found 0.0000, "
            "correct value "
            "1.0000."},
        {"AVERAGEHOUR", "work_and_rest.kxf", "averagehour.txt", 5, "0 0 0 400 0 420 0 0 0 0 0 7",
            "Error: Incorrect Average PEF between 22:30 and 00:30 for work shift. Value found 0.0000, "
            "correct value "
            "7.0000."},
        {"AVERAGEHOUR", "work_and_rest.kxf", "averagehour.txt", 7, "16 17 16",
            "Error: Incorrect mode end work time for day shift. Value found 16, correct value 17."},
        {"QUALITY", "work_and_rest.kxf", "quality.txt", 0, "Yes",
            "Error: Quality incorrect. Value found 0, correct value -1."},
        {"QUALITY", "work_and_rest.kxf", "quality.txt", 2, "05/02/2019 - 06/02/2019",
            "Error: Incorrect day with less than 4 readings. Value found 05/02/2019 - 05/02/2019, correct "
            "value "
            "05/02/2019 - 06/02/2019."},
        {"DIURNALVARIATION", "work_and_rest.kxf", "diurnalvariation.txt", 1, "4.0000 4.3500",
            "Error: Diurnal variation by whole record mean incorrect for day 1. Value found 4.3478, correct "
            "value "
            "4.3500."},
        {"DIURNALVARIATION", "work_and_rest.kxf", "diurnalvariation.txt", 6, "0 0 1",
            "Error: max afternoon shift DV by predicted PEF incorrect. Value found 0.0000, correct value "
            "1.0000."},
        {"AVERAGEBYDAYOFPERIOD", "work_and_rest.kxf", "averagebydayofperiod.txt", 1,
            "2 410.0000 4.0000 4.3478",
            "Error: Incorrect number of days used to make average for day 0 in work shift. Value found 1, "
            "correct "
            "value 2."},
        {"AVERAGEBYDAYOFPERIOD", "work_and_rest.kxf", "averagebydayofperiod.txt", 2,
            "1 410.0000 4.0000 4.3578",
            "Error: Incorrect average Diurnal Variation by whole record mean for day 0 in day shift. Value "
            "found "
            "4.3478, correct value 4.3578."},
        {"AVERAGEHOURFROMWAKING", "waking_steps.kxf", "averagehourfromwaking.txt", 0, "511",
            "Error: Incorrect Average PEF from waking between 0 and 2 hours for rest shift. Value found "
            "510.0000, "
            "correct value 511.0000."},
        {"AVERAGEHOURFROMWAKING", "waking_steps.kxf", "averagehourfromwaking.txt", 1, "0",
            "Error: Incorrect PEF count from waking between 2 and 4 hours for rest shift. Value found 3, "
            "correct "
            "value 0."},
        {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", 0,
            "990.0000 950.0000 5",
            "Error: Too few areas under the Pef by time from waking graph for rest shift."},
        {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", 0, "990.0000",
            "Error: Too many areas under the Pef by time from waking graph for rest shift."},
        {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", 0,
            "990.0000 951",
            "Error: Incorrect Area from waking between 2 and 4 hours for rest shift.Value found 950.0000, "
            "correct "
            "value 951.0000."},
        {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", 5, "2",
            "Error: Incorrect Total Area Difference from waking for work shift. Value found 0.0000, correct "
            "value "
            "2.0000."},
        {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", 6, "0 0",
            "Error: Too few area differences under the Pef by time from waking graph for day shift."},
        {"AVERAGEHOURAREAS", "waking_steps.kxf", "averagehourareas.txt", 0,
            "1001 1008 1016 990 950 944 952 960 968 976 984 992",
            "Error: Incorrect Area for 00:30 and 02:30 for rest shift. Value found 1000.0000, correct value "
            "1001.0000."},
        {"AVERAGEHOURAREAS", "waking_steps.kxf", "averagehourareas.txt", 0,
            "1000 1008 1016 990 950 944 952 960 968 976 984 993",
            "Error: Incorrect Area for 22:30 and 24:30 for rest shift. Value found 992.0000, correct value "
            "993.0000."},
        {"AVERAGEHOURAREAS", "waking_steps.kxf", "averagehourareas.txt", 5, "0.5 0 0 0 0 0 0 0 0 0 0 0 0",
            "Error: Incorrect total area between work and rest.Value found 0.0000, correct value 0.5000."},
        {"AVERAGEHOURAREAS", "waking_steps.kxf", "averagehourareas.txt", 8, "0 0 0 0 0 0 0 0 0 0 0 0 1",
            "Error: Incorrect Area between night and rest  for 22:30 and 24:30.Value found 0.0000, correct "
            "value "
            "1.0000."},
        {"TARVO2SCORE", "complex_february.kxf", "tarvo2score.txt", 10,
            "20.000000 -2.580000 -2.570000 -2.480000 -3.560000",
            "Error: Incorrect value for coefficient 2 of a minus b for complex 01/02/2019 - 28/02/2019. "
            "Value found "
            "-2.5600, correct value -2.5700."},
        {"TARVO2SCORE", "complex_february.kxf", "tarvo2score.txt", 4, "511",
            "Error: incorrect c value for complex 01/02/2019 - 28/02/2019. Value found 510.0000, correct "
            "value "
            "511.0000."},
        {"TARVO2SCORE", "complex_february.kxf", "tarvo2score.txt", 0, "2-2-2019",
            "Error: Incorrect starting period for complex 01/02/2019 - 28/02/2019. Value found 01/02/2019 "
            "00:00, "
            "correct value 02/02/2019 00:00."},
        {"TARVO2SCORE", "complex_february.kxf", "tarvo2score.txt", 19, "1",
            "Error: Incorrect highest 3 consecutive complex score. Value found 0.0000, correct value "
            "1.0000."},
    };
    // Dates of complexes are read in the user's locale.
    const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Rows are independent of each other. The British locale set above stays in force for all of
    // them, so 2-2-2019 is read as 2 February and dates print with the day first.
    for (const Case& c : cases) {
        // Splitting at the line feed alone leaves the CR at the end of each piece of a CR LF file.
        QList<QByteArray> lines =
            ReadFixture(QStringLiteral("kts/") + QLatin1String(c.expectedFile)).split('\n');
        // Guards the index below: a fixture that has become shorter stops the test here and names
        // the file, where the assignment would reach past the list.
        ASSERT_LT(c.line, lines.size()) << c.expectedFile;
        // Puts back the CR that the replaced piece had, so that joining with line feeds gives CR
        // LF on this line too. For row 0 of QUALITY the piece becomes Yes and a CR.
        lines[c.line] = QByteArray(c.wrongLine) + '\r';
        // A single wrong value must fail the whole command. The word and the wrong line are
        // printed on failure, because several rows share one command.
        EXPECT_FALSE(Run(QLatin1String(c.word), QLatin1String(c.record), lines.join('\n')))
            << c.word << " " << c.wrongLine;
        // Joining the texts with a bar compares their number and order at once: a second mismatch
        // message, or one after "Test failed", would show up as an extra part.
        EXPECT_EQ(Texts().join(u'|').toStdString(), std::string(c.message) + "|Test failed");
    }
}
