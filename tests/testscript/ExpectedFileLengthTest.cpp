#include "CalculationCommandRun.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

// Every record command against its passing expected file under tests/data/kts
// (the files of tests/kts), and against that file emptied, cut before its
// last value and with one value too many: a file that does not hold exactly
// the values calculated must fail, never compare as zeros or pass unread.

namespace {

// How the last value of a file is cut off: from the start of its last
// blank-separated token, of its last tab token, or of its last line.
enum class TCut { Token, TabToken, Line };

QByteArray CutLastValue(const QByteArray& bytes, TCut cut)
{
    qsizetype end = bytes.size();
    while (end > 0 && QByteArrayView(" \t\r\n").contains(bytes[end - 1]))
        --end;
    const char* const before = cut == TCut::Token ? " \t\r\n" : cut == TCut::TabToken ? "\t\r\n" : "\r\n";
    qsizetype start = end;
    while (start > 0 && !QByteArrayView(before).contains(bytes[start - 1]))
        --start;
    return bytes.left(start);
}

QByteArray WithOneMoreValue(QByteArray bytes)
{
    if (!bytes.endsWith('\n'))
        bytes += "\r\n";
    return bytes + "1\r\n";
}

struct Case
{
    const char* word;
    const char* record;
    const char* expectedFile;
    TCut cut;
    // The values the command reads from the file, counted by hand.
    int values;
    // The command's own message for an emptied file, a cut file and a file
    // with a value too many; null where the reader's or runner's text applies.
    const char* emptied = nullptr;
    const char* cutShort = nullptr;
    const char* extra = nullptr;
};

const Case Cases[] = {
    {"MILLERCORRECT", "nonlinear_meter.kxf", "millercorrect.txt", TCut::Token, 3},
    {"NUMBERPREFERENCE", "digits.kxf", "numberpreference.txt", TCut::Token, 20},
    // Per shift: min mode max start, min mode max end, 12 bins.
    {"AVERAGEHOUR", "work_and_rest.kxf", "averagehour.txt", TCut::Token, 5 * 18},
    // 12 areas for each of five shifts, total and 12 differences for four.
    {"AVERAGEHOURAREAS", "waking_steps.kxf", "averagehourareas.txt", TCut::Token, 5 * 12 + 4 * 13},
    // Three steps of the rest curve; the other curves have none.
    {"AVERAGEHOURFROMWAKING", "waking_steps.kxf", "averagehourfromwaking.txt", TCut::Token, 3},
    // Two rest areas, then the four totals of the differences.
    {"AVERAGEHOURFROMWAKINGAREAS", "waking_steps.kxf", "averagehourfromwakingareas.txt", TCut::Token, 6},
    // Rest, work and day entries of four values.
    {"AVERAGEBYDAYOFPERIOD", "work_and_rest.kxf", "averagebydayofperiod.txt", TCut::Token, 12},
    // Two days of two values, then 12 lines of three.
    {"DIURNALVARIATION", "work_and_rest.kxf", "diurnalvariation.txt", TCut::Token, 2 * 2 + 12 * 3},
    // A yes/no word and two text lines.
    {"QUALITY", "work_and_rest.kxf", "quality.txt", TCut::Line, 3},
    // Two dates, a to h, five differences with four coefficients, four
    // totals and the complex's score; then the four record scores.
    {"TARVO2SCORE", "complex_february.kxf", "tarvo2score.txt", TCut::Token, 2 + 8 + 5 * 5 + 4 + 1 + 4},
    {"AVWORKREST", "work_and_rest.kxf", "avworkrest.txt", TCut::Token, 2},
    {"WAKINGREADING", "three_work_days.kxf", "waking_readings.txt", TCut::Token, 4 * 3},
    {"INTERPRETATIONMESSAGE", "no_waking_reading.kxf", "messages.txt", TCut::Token, 2 * 7},
    {"INTERPRETATION", "three_work_days.kxf", "interpretation_4.txt", TCut::Token, 1 + 2 * 10},
    {"252", "three_work_days.kxf", "two_five_two.txt", TCut::Token, 5 * 4},
    {"WORKEXPOSURE", "three_work_days.kxf", "work_exposures.txt", TCut::Token, 3 * 10},
    {"DAYEXCLUDE", "one_low_reading.kxf", "day_readings.txt", TCut::Token, 2},
    // One line per extreme reading up to the end of the file.
    {"EXTREMEREADINGS", "one_low_reading.kxf", "extreme_readings.txt", TCut::Line, 4, nullptr,
        " Extra extreme reading", " Missing extreme reading"},
    {"HOURLYERRORBARS", "three_work_days.kxf", "hourly_error_bars.txt", TCut::Token, 8 * 12},
    {"HOURLYFROMWAKINGERRORBARS", "three_work_days.kxf", "hourly_from_waking_error_bars.txt", TCut::Token,
        8 * 10},
    // One line per day up to the end of the file.
    {"SLEEPINGLENGTHS", "three_work_days.kxf", "sleeping_lengths.txt", TCut::Line, 3, " Extra day",
        " Extra day", " Missing day"},
    {"WORKINGLENGTHS", "three_work_days.kxf", "working_lengths.txt", TCut::Line, 3, " Extra day",
        " Extra day", " Missing day"},
    // Pooled SD and degrees of freedom, three test values, 12 words.
    {"TIMEPOINT", "three_work_days.kxf", "timepoint_no_rest.txt", TCut::TabToken, 2 + 3 + 12},
    // No step is compared, so the third line is empty.
    {"TIMEPOINTFROMWAKING", "three_work_days.kxf", "timepoint_from_waking_no_rest.txt", TCut::Token, 2 + 3},
    {"TIMEPOINTV2", "three_work_days.kxf", "timepoint_v2_no_rest.txt", TCut::TabToken, 2 + 2 + 12 + 12},
    {"TIMEPOINTV2FROMWAKING", "three_work_days.kxf", "timepoint_v2_from_waking_no_rest.txt", TCut::Token,
        2 + 2},
};

} // namespace

TEST_F(CalculationCommandRun, ExpectedFilesMustHoldExactlyTheCalculatedValues)
{
    // Dates of complexes are read in the user's locale.
    const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString file = Folder.File(QStringLiteral("expected.txt"));
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.word);
        const QString word = QLatin1String(c.word);
        const QString record = QLatin1String(c.record);
        const QByteArray passing = ReadFixture(QStringLiteral("kts/") + QLatin1String(c.expectedFile));
        const auto endsBefore = [&](int value) {
            return QStringLiteral("Error performing test \"") + word
                + QStringLiteral(" \"record.kxf\" \"expected.txt\"\": The expected-values file ") + file
                + QStringLiteral(" ends before value ") + QString::number(value) + u'.';
        };
        const struct
        {
            const char* change;
            QByteArray bytes;
            QString message;
        } changes[] = {
            {"emptied", QByteArray(), c.emptied ? QLatin1String(c.emptied) : endsBefore(1)},
            {"cut", CutLastValue(passing, c.cut),
                c.cutShort ? QLatin1String(c.cutShort) : endsBefore(c.values)},
            {"extra", WithOneMoreValue(passing),
                c.extra ? QLatin1String(c.extra)
                        : QStringLiteral("The expected-values file ") + file
                        + QStringLiteral(" holds more values than were calculated.")},
        };
        EXPECT_TRUE(Run(word, record, passing));
        EXPECT_EQ(Texts().join(u'|').toStdString(), "Test successful");
        for (const auto& change : changes) {
            SCOPED_TRACE(change.change);
            EXPECT_FALSE(Run(word, record, change.bytes));
            const QStringList texts = Texts();
            EXPECT_TRUE(texts.contains(change.message))
                << "wanted: " << change.message.toStdString() << "\ngot: " << texts.join(u'|').toStdString();
            EXPECT_FALSE(texts.contains(QStringLiteral("Test successful")));
        }
    }
}
