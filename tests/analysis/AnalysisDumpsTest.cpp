/*
 * Checks the text of the analysis dump writers byte for byte, including separators, the blank or
 * minus before a number and the CR LF line ends. Each test builds a small result, from the periods
 * fixture or by hand, and passes Written a lambda with the dump call; Written runs it on a new
 * file and returns the content. Short dumps are compared whole, longer ones by a count of lines
 * and at most one line's text.
 */
#include "analysis/AnalysisDumps.h"
#include "tests/analysis/PeriodsFixture.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a writer puts into a fresh file, byte for byte.
std::string Written(const std::function<void(TextFile&)>& write)
{
    TempFolder folder;
    const QString name = folder.File("dump.csv");
    TextFile F;
    F.OpenWrite(name);
    write(F);
    // Closed before it is read back, so that nothing written is still held in a buffer.
    F.Close();
    QFile file(name);
    // Opened without text mode, which keeps the CR LF pairs as written. A failed open marks the
    // test as failed and gives an empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Seven days in three runs: two of rest, three of work, two of rest. The numbers of a day serve as
// its lowest, mean and highest value.
const std::vector<TDaySpec> RRWWWRR{{R, 500, 510, 520}, {R, 490, 500, 510}, {W, 460, 470, 480},
    {W, 450, 460, 470}, {W, 440, 450, 460}, {R, 480, 490, 500}, {R, 500, 510, 520}};

} // namespace

TEST(AnalysisDumps, ComplexDumpWithTermsTotalsAndScore)
{
    TPeriodsFixture f(RRWWWRR);
    // The value a is 505, the mean of the first rest period's day means 510 and 500; e is 460,
    // that of the work days 470, 460 and 450. The differences follow, as a - b = 505 - 470 = 35.
    // The score 4 is the column with the largest total, 2.834.
    const std::string expected =
        "a, 5.05000000000000E+0002\r\n"
        "b, 4.70000000000000E+0002\r\n"
        "c, 5.10000000000000E+0002\r\n"
        "d, 4.70000000000000E+0002\r\n"
        "e, 4.60000000000000E+0002\r\n"
        "f, 5.00000000000000E+0002\r\n"
        "g, 4.50000000000000E+0002\r\n"
        "h, 5.10000000000000E+0002\r\n"
        ",,1, 2, 3, 4\r\n"
        "a - b, 3.50000000000000E+0001,-4.51500000000000E+0000,-4.48000000000000E+0000,"
        "-4.34000000000000E+0000,-6.23000000000000E+0000\r\n"
        "c - d, 4.00000000000000E+0001, 1.36000000000000E+0000, 8.00000000000000E-0001,"
        "-4.40000000000000E-0001, 1.28000000000000E+0000\r\n"
        "a - e, 4.50000000000000E+0001, 4.90500000000000E+0000, 5.85000000000000E+0000,"
        " 7.92000000000000E+0000, 1.47150000000000E+0001\r\n"
        "f - g, 5.00000000000000E+0001,-1.50000000000000E+0000, 5.00000000000000E-0002,"
        " 5.00000000000000E-0002,-2.15000000000000E+0000\r\n"
        "h - d, 4.00000000000000E+0001,-1.52000000000000E+0000,-7.20000000000000E-0001,"
        " 1.20000000000000E-0001, 1.20000000000000E-0001\r\n"
        ",Totals,-3.34300000000000E+0000,-6.07000000000000E-0001, 6.75000000000000E-0001,"
        " 2.83400000000000E+0000\r\n"
        ",Score, 4.00000000000000E+0000\r\n";
    // One more line end follows the score line, which leaves a blank line after the block.
    EXPECT_EQ(Written([&](TextFile& F) { DumpScoreData(F, f.Complexes()); }), expected + "\r\n");

    // A complex is one line: name, score, then nine numbers for each of its three periods, with a
    // separator after the last as well.
    EXPECT_EQ(Written([&](TextFile& F) { f.Complexes().ToFile(F); }),
        "Rest-Work-Rest, 4.00000000000000E+0000,"
        " 4.90000000000000E+0002, 4.95000000000000E+0002, 5.00000000000000E+0002,"
        " 5.00000000000000E+0002, 5.05000000000000E+0002, 5.10000000000000E+0002,"
        " 5.10000000000000E+0002, 5.15000000000000E+0002, 5.20000000000000E+0002,"
        " 4.40000000000000E+0002, 4.50000000000000E+0002, 4.60000000000000E+0002,"
        " 4.50000000000000E+0002, 4.60000000000000E+0002, 4.70000000000000E+0002,"
        " 4.60000000000000E+0002, 4.70000000000000E+0002, 4.80000000000000E+0002,"
        " 4.80000000000000E+0002, 4.90000000000000E+0002, 5.00000000000000E+0002,"
        " 4.90000000000000E+0002, 5.00000000000000E+0002, 5.10000000000000E+0002,"
        " 5.00000000000000E+0002, 5.10000000000000E+0002, 5.20000000000000E+0002,\r\n");
}

TEST(AnalysisDumps, PeriodsDaysAndDiurnalVariations)
{
    TPeriodsFixture f(RRWWWRR);
    const std::string periods = Written([&](TextFile& F) { DumpPeriodMinMeanMax(F, f.Periods()); });
    // Nine numbers: the lowest, mean and highest of the two days' minima (500 and 490 give 490,
    // 495, 500), then the same of their means and of their maxima.
    EXPECT_EQ(periods.substr(0, periods.find("\r\n")),
        " 4.90000000000000E+0002, 4.95000000000000E+0002, 5.00000000000000E+0002,"
        " 5.00000000000000E+0002, 5.05000000000000E+0002, 5.10000000000000E+0002,"
        " 5.10000000000000E+0002, 5.15000000000000E+0002, 5.20000000000000E+0002");
    EXPECT_EQ(std::count(periods.begin(), periods.end(), '\n'), 3);

    // No separator after the day number; a day without readings holds zeros.
    TExtendedMaxMinMeanTotalSDContainer day0, day1;
    for (Extended v : {350, 400, 450})
        day0.Editable()->Update(v);
    day0.Editable()->Finalise();
    day1.Editable()->Finalise();
    const std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*> days{day0.Locked(), day1.Locked()};
    EXPECT_EQ(Written([&](TextFile& F) { DumpDayMinMeanMax(F, days); }),
        "0 3.50000000000000E+0002, 4.00000000000000E+0002, 4.50000000000000E+0002\r\n"
        "1 0.00000000000000E+0000, 0.00000000000000E+0000, 0.00000000000000E+0000\r\n");

    // The second member is written first: {4.129794f, 4.0f} gives 4 and then 4.12979412078857, the
    // stored float shown to fifteen digits.
    const std::vector<TDVTypes> dvs{{4.129794f, 4.0f}, {-1.5f, 0}};
    EXPECT_EQ(Written([&](TextFile& F) { DumpDiurnalVariations(F, dvs); }),
        " 4.00000000000000E+0000, 4.12979412078857E+0000\r\n"
        " 0.00000000000000E+0000,-1.50000000000000E+0000\r\n");
}

TEST(AnalysisDumps, EmptyResultsStillWriteHourlyAndNumberLines)
{
    TAveragePefByHourByShiftContainer curves(0);
    const std::string hourly = Written([&](TextFile& F) { DumpHourlyPEFs(F, *curves.Locked()); });
    EXPECT_EQ(std::count(hourly.begin(), hourly.end(), '\n'), 15);
    // Skips two line ends to reach the third line, which holds the twelve numbers, one for each
    // bin.
    const std::string bins = hourly.substr(hourly.find("\r\n", hourly.find("\r\n") + 2) + 2);
    EXPECT_EQ(bins.substr(0, bins.find("\r\n")), [] {
        std::string line;
        for (int b = 0; b < 12; ++b)
            line += " 0.00000000000000E+0000,";
        return line;
    }());

    TNumberFrequencies frequencies;
    const std::string numbers = Written([&](TextFile& F) { DumpNumberPreference(F, frequencies); });
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '\n'), 20);

    TAverageDayOfPeriodByShift byDay;
    EXPECT_EQ(Written([&](TextFile& F) { DumpPEFsByDayOfPeriod(F, byDay); }), "");
}
