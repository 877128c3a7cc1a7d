/*
 * Checks the exact wording of mismatch messages of four record commands from a table of one-line
 * changes. The loop reads the fixture file again for each row, so a change in one row doesn't
 * reach the next. The run has to fail, and the texts it leaves are compared as a whole list.
 */
#include "CalculationCommandRun.h"

// Each case takes the passing expected file of a command over
// work_and_rest.kxf, puts one wrong line in it and names the one message
// that the wrong value must give.
TEST_F(CalculationCommandRun, OneWrongValueGivesItsExactLabel)
{
    struct Case
    {
        const char* word;
        const char* expectedFile;
        // Index from 0 into the file split at line feeds, so it must lie within the fixture file.
        int line;
        const char* wrongLine;
        const char* message;
    };
    const Case cases[] = {
        {"AVERAGEHOUR", "averagehour.txt", 2, "1 0 0 500 0 520 0 0 0 0 0 0",
            "Error: Incorrect Average PEF between 00:30 and 02:30 for rest shift. Value found 0.0000, "
            "correct value "
            "1.0000."},
        {"AVERAGEHOUR", "averagehour.txt", 5, "0 0 0 400 0 420 0 0 0 0 0 7",
            "Error: Incorrect Average PEF between 22:30 and 00:30 for work shift. Value found 0.0000, "
            "correct value "
            "7.0000."},
        {"AVERAGEHOUR", "averagehour.txt", 7, "16 17 16",
            "Error: Incorrect mode end work time for day shift. Value found 16, correct value 17."},
        {"QUALITY", "quality.txt", 0, "Yes", "Error: Quality incorrect. Value found 0, correct value -1."},
        {"QUALITY", "quality.txt", 2, "05/02/2019 - 06/02/2019",
            "Error: Incorrect day with less than 4 readings. Value found 05/02/2019 - 05/02/2019, correct "
            "value "
            "05/02/2019 - 06/02/2019."},
        {"DIURNALVARIATION", "diurnalvariation.txt", 1, "4.0000 4.3500",
            "Error: Diurnal variation by whole record mean incorrect for day 1. Value found 4.3478, correct "
            "value "
            "4.3500."},
        {"DIURNALVARIATION", "diurnalvariation.txt", 6, "0 0 1",
            "Error: max afternoon shift DV by predicted PEF incorrect. Value found 0.0000, correct value "
            "1.0000."},
        {"AVERAGEBYDAYOFPERIOD", "averagebydayofperiod.txt", 1, "2 410.0000 4.0000 4.3478",
            "Error: Incorrect number of days used to make average for day 0 in work shift. Value found 1, "
            "correct "
            "value 2."},
        {"AVERAGEBYDAYOFPERIOD", "averagebydayofperiod.txt", 2, "1 410.0000 4.0000 4.3578",
            "Error: Incorrect average Diurnal Variation by whole record mean for day 0 in day shift. Value "
            "found "
            "4.3478, correct value 4.3578."},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines =
            ReadFixture(QStringLiteral("kts/") + QLatin1String(c.expectedFile)).split('\n');
        // The split removes just the line feed, so the new line brings its own carriage return and
        // keeps CRLF after the join.
        lines[c.line] = QByteArray(c.wrongLine) + '\r';
        EXPECT_FALSE(Run(QLatin1String(c.word), QStringLiteral("work_and_rest.kxf"), lines.join('\n')))
            << c.word << " " << c.wrongLine;
        // Comparing the full list also catches a second mismatch message: one changed value must
        // give one message, followed by the closing "Test failed".
        EXPECT_EQ(Texts(), QStringList({QString::fromUtf8(c.message), QStringLiteral("Test failed")}))
            << c.word << " " << c.wrongLine;
    }
}
