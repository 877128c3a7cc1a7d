/*
 * Checks how meter exports are read into a spirometry record, from the text lines to the readings,
 * log and summary they leave behind. A test builds a TImportFixture whose record already holds
 * three entries, gives its Import to a TEMW1File, and runs that over a line source: a file on disk
 * through TTextFileLines, or a list in memory through TTestLines. The outcome is then read back
 * from the fixture, so expected counts are written as three plus what was added. Single rows and
 * small whole files are table-driven; each case builds its own fixture and shares no record with
 * another.
 */
#include "entry/EMW1File.h"

#include "entry/LineSource.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryReading.h"

#include "tests/entry/ImportFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Milliseconds are always zero, so the result can be compared exactly with times read from rows
// that go no finer than a second.
TDateTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, second, 0);
}

// Lines given by the test; after FailAfter lines the source raises a read error.
class TTestLines : public ILineSource
{
public:
    // The default of -1 can never equal FNext, which starts at 0 and only grows, so such a source
    // simply runs to its end.
    TTestLines(QStringList lines, int failAfter = -1)
        : FLines(std::move(lines))
        , FFailAfter(failAfter)
    { }
    bool NextLine(QString& line) override
    {
        // Tested before the end of the list, so a limit equal to the number of lines raises
        // instead of ending normally. FNext does not move here, so a further call would raise
        // again.
        if (FNext == FFailAfter)
            throw EInOutError(QStringLiteral("Read error on the test file"));
        // At the end the caller's string is left as it was, and later calls keep returning false.
        if (FNext >= FLines.size())
            return false;
        line = FLines[FNext++];
        return true;
    }

private:
    QStringList FLines;
    int FFailAfter;
    // Index of the next line and, at the same time, the number of lines already handed out, which
    // is why it can be compared with FFailAfter.
    int FNext = 0;
};

// Column names must match the importer's exactly; the row cases and the failing source both put
// this line first.
const QString ReadingsHeader = QStringLiteral("Date,Time,PEF (L/min),Bad Blow,Not Reproducible");

TEST(EMW1File, ImportsTheValidRowsWithTheMetersJudgementOfEachBlow)
{
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    TTextFileLines lines(FixturePath(QStringLiteral("entry/emw1_readings.csv")));
    file.Import(lines);

    // The log is compared whole and in order. A row's complaints come before its own "Loaded"
    // line, as with "yes" and reading 3. Numbers count rows tried, not rows loaded: the row with
    // 31/02/2024 uses up number 4, so the refused one after it is 5.
    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({
            QStringLiteral("Loaded Spirometry Reading: 1"),
            QStringLiteral("Loaded Spirometry Reading: 2"),
            QStringLiteral("Could not convert value in to a boolean: yes"),
            QStringLiteral("Loaded Spirometry Reading: 3"),
            QStringLiteral("Could not convert value in to a date: 31/02/2024"),
            QStringLiteral("Error creating reading 5: Dates before 1900 are not allowed"),
            QStringLiteral("Loaded Spirometry Reading: 6"),
        })));
    // Rows 1, 2, 3 and 6 were added; 4 failed on its date and 5 was refused by the record, yet
    // both count among the 6.
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("4 records converted out of 6"));
    EXPECT_EQ(fixture.Count(), 3 + 4);
    // Equality, not Contains: bad rows leave the warning flag alone in the set, with no error flag
    // beside it.
    EXPECT_EQ(file.ImportStatus(), TEMW1ImportStatus{EMW1ImportWarning});

    // Bad Blow "False" is a good blow, "True" a bad one; a word the meter never
    // writes is no judgement.
    struct Expected
    {
        TDateTime at;
        float pef;
        T3S quality;
    };
    for (const Expected& e :
        {Expected{At(2024, 3, 4, 8, 0), 420, tsYes}, Expected{At(2024, 3, 4, 12, 30, 15), 380, tsNo},
            Expected{At(2024, 3, 4, 18, 0), 400, tsNotSure}, Expected{At(2024, 3, 5, 7, 45), 440, tsYes}}) {
        const TSpirometryReadingReadOnly* reading = fixture.ReadingAt(e.at);
        // ASSERT leaves the test at once, so the lines below never go through a null pointer when
        // the reading is missing.
        ASSERT_NE(reading, nullptr) << e.pef;
        EXPECT_EQ(reading->getValue(ortPEF), e.pef);
        EXPECT_EQ(reading->getMeterQuality(ortPEF), e.quality) << e.pef;
        // The export carries peak flow only, so the other measurement of the same reading must
        // stay at 0.
        EXPECT_EQ(reading->getValue(ortFEV1), 0);
    }
    // Every row whose values were read counts for the earliest date-time, the
    // one the record refused included.
    EXPECT_EQ(fixture.Import.EarliestDT(), At(1899, 12, 31, 8, 0));
    // What the record held is untouched.
    EXPECT_EQ(fixture.ReadingAt(At(2024, 3, 1, 8, 0))->getValue(ortPEF), 450);
}

// Duplicates are recognised by date and time alone. Numbering and summary start again with each
// Import call on the same object, giving "out of 6" and not 12.
TEST(EMW1File, ASecondImportOfTheSameFileAddsNothing)
{
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    TTextFileLines first(FixturePath(QStringLiteral("entry/emw1_readings.csv")));
    file.Import(first);
    // Without this the comparison below would also see the lines of the first import.
    fixture.Log.clear();
    TTextFileLines second(FixturePath(QStringLiteral("entry/emw1_readings.csv")));
    file.Import(second);

    // The complaint about "yes" appears again ahead of reading 3 being skipped: a row's values are
    // converted before its time is looked up in the record.
    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({
            QStringLiteral("Reading 1 already exists at 04/03/2024 08:00:00, skipping this reading."),
            QStringLiteral("Reading 2 already exists at 04/03/2024 12:30:15, skipping this reading."),
            QStringLiteral("Could not convert value in to a boolean: yes"),
            QStringLiteral("Reading 3 already exists at 04/03/2024 18:00:00, skipping this reading."),
            QStringLiteral("Could not convert value in to a date: 31/02/2024"),
            QStringLiteral("Error creating reading 5: Dates before 1900 are not allowed"),
            QStringLiteral("Reading 6 already exists at 05/03/2024 07:45:00, skipping this reading."),
        })));
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("0 records converted out of 6"));
    EXPECT_EQ(fixture.Count(), 3 + 4);
}

// Date, time and peak flow columns are needed, while the two judgement columns may be absent with
// no more than a log line. Here the import stops at the header, so no row is even tried and the
// summary reads 0 out of 0.
TEST(EMW1File, AReadingsHeaderWithoutARequiredColumnStopsTheImport)
{
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    TTextFileLines lines(FixturePath(QStringLiteral("entry/emw1_no_pef_column.csv")));
    file.Import(lines);

    EXPECT_EQ(Lines(fixture.Log), Lines(QStringList({QStringLiteral("\"PEF (L/min)\" Column not found")})));
    EXPECT_TRUE(file.ImportStatus().Contains(EMW1ImportError));
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("0 records converted out of 0"));
    EXPECT_EQ(fixture.Count(), 3);
}

TEST(EMW1File, ASourceThatFailsPartWayKeepsTheReadingsBeforeIt)
{
    TImportFixture fixture;
    QStringList lines{ReadingsHeader};
    for (int day = 1; day <= 10; ++day)
        lines << QStringLiteral("%1/04/2024,08:00,%2,False,False")
                     .arg(day, 2, 10, QChar(u'0'))
                     .arg(400 + 10 * day);
    TTestLines source(lines, 4);
    TEMW1File file(fixture.Import);

    // The read error passes out of Import to the caller; it is neither swallowed nor written to
    // the log, which holds just the three loaded readings.
    EXPECT_EQ(
        MessageOf<EInOutError>([&] { file.Import(source); }), QStringLiteral("Read error on the test file"));
    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList(
            {QStringLiteral("Loaded Spirometry Reading: 1"), QStringLiteral("Loaded Spirometry Reading: 2"),
                QStringLiteral("Loaded Spirometry Reading: 3")})));
    // The summary stays usable after the exception and counts only rows that were delivered, not
    // the seven still unread.
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("3 records converted out of 3"));
    EXPECT_EQ(fixture.Count(), 3 + 3);
    // Day 3 was written with 400 + 10 * 3, which shows that the last row before the failure was
    // stored complete.
    EXPECT_EQ(fixture.ReadingAt(At(2024, 4, 3, 8, 0))->getValue(ortPEF), 430);
}

TEST(EMW1File, HeaderLinesRestartTheStateWhereverTheyStand)
{
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    // "Time" wins over "Last Name"; a line with "Last Name" after the readings
    // makes the next line the demographics line, which is not a reading.
    TTestLines source({QStringLiteral("Last Name,Date,Time,PEF (L/min)"),
        QStringLiteral("Okafor,04/03/2024,08:00,420"), QStringLiteral("Last Name,First Name"),
        QStringLiteral("04/03/2024,09:00,430"), QStringLiteral("04/03/2024,10:00,440")});
    file.Import(source);

    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({QStringLiteral("\"Bad Blow\" Column not found"),
            QStringLiteral("\"Not Reproducible\" Column not found"),
            QStringLiteral("Loaded Spirometry Reading: 1")})));
    // The 09:00 line was consumed as demographics, after which the state falls back to unknown.
    // The 10:00 line therefore has no header to be read under and is dropped without a log entry,
    // leaving one reading from three data-like lines.
    EXPECT_EQ(file.LineType(), EMW1ImportUnknown);
    EXPECT_EQ(fixture.Count(), 3 + 1);
    // Without a Bad Blow column the meter gave no judgement.
    EXPECT_EQ(fixture.ReadingAt(At(2024, 3, 4, 8, 0))->getMeterQuality(ortPEF), tsNotSure);
}

// One data line placed under ReadingsHeader, with the exact log it must produce and whether it
// adds a reading.
struct TRowCase
{
    // Becomes part of the test's name, so it must be unique in its table and use only letters,
    // digits and underscores.
    const char* name;
    const char* row;
    // The complete log in order; an extra line fails the case just as a missing one does.
    QStringList log;
    bool added;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const TRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class EMW1Row : public testing::TestWithParam<TRowCase>
{ };

TEST_P(EMW1Row, WritesItsProblemsAndIsAddedOnlyWhenItGivesAReading)
{
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    TTestLines source({ReadingsHeader, QString::fromUtf8(GetParam().row)});
    file.Import(source);

    EXPECT_EQ(Lines(fixture.Log), Lines(GetParam().log));
    // The record's three entries, plus one if the row was accepted.
    EXPECT_EQ(fixture.Count(), GetParam().added ? 4 : 3);
    // A row counts as tried whatever becomes of it: loaded, unreadable, refused by the record or
    // skipped as a duplicate.
    EXPECT_EQ(fixture.Import.ReadingsAttempted(), 1);
}

// Small files read whole: what each row gives, what the log says and how the
// summary counts.
struct TFileCase
{
    const char* name;
    // Kept as bytes so that each case decides its own line ends and quoting.
    QByteArray text;
    // Read under a German regional format (decimal comma).
    bool german;
    QStringList log;
    const char* summary;
    // A reading expected on 4 March 2024 at the full hour; the date is fixed in the test, so rows
    // of a case must use that day.
    struct TReading
    {
        int hour;
        float pef;
        T3S quality;
    };
    // Must list every reading the case adds, since its size also gives the expected growth of the
    // record.
    std::vector<TReading> readings;
};

void PrintTo(const TFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class EMW1Files : public testing::TestWithParam<TFileCase>
{ };

TEST_P(EMW1Files, ReadEveryRowAsTheMeterWroteIt)
{
    const TFileCase& c = GetParam();
    // Optional, so that the regional format changes only for cases that ask for it and is held
    // until the test ends, including an early exit through ASSERT. It has to be set before the
    // import reads any number.
    std::optional<ScopedLocale> german;
    if (c.german)
        german.emplace(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    // Declared before the line source, so the folder outlives the object reading from it: locals
    // are destroyed in reverse order.
    TempFolder folder;
    TImportFixture fixture;
    TEMW1File file(fixture.Import);
    TTextFileLines lines(folder.Write(QStringLiteral("export.csv"), c.text));
    file.Import(lines);

    EXPECT_EQ(Lines(fixture.Log), Lines(c.log));
    EXPECT_EQ(fixture.Import.Summary(), QString::fromLatin1(c.summary));
    EXPECT_EQ(fixture.Count(), 3 + int(c.readings.size()));
    for (const TFileCase::TReading& r : c.readings) {
        const TSpirometryReadingReadOnly* reading = fixture.ReadingAt(At(2024, 3, 4, r.hour, 0));
        ASSERT_NE(reading, nullptr) << r.hour;
        // An exact comparison of floats works because the fractions used, 420.5 and 430.5, have
        // exact binary forms.
        EXPECT_EQ(reading->getValue(ortPEF), r.pef) << r.hour;
        EXPECT_EQ(reading->getMeterQuality(ortPEF), r.quality) << r.hour;
    }
}

// The same columns as ReadingsHeader, but as bytes, since these cases are joined into file
// contents and written to disk.
const QByteArray Header = "Date,Time,PEF (L/min),Bad Blow,Not Reproducible";

// A lone CR, a lone LF and a CR LF pair each end one line, so the mixed case gives three rows and
// no blank ones between. A missing Bad Blow column is logged once, under the header, whereas a
// missing field is logged for its row and quotes the whole line. Either way the reading is still
// loaded, with quality tsNotSure.
INSTANTIATE_TEST_SUITE_P(Table, EMW1Files,
    testing::Values(
        // Lines of nothing but blanks, inside and at the end, are no rows.
        TFileCase{"BlankLines",
            Header
                + "\r\n04/03/2024,08:00,420,False,False\r\n\r\n \t "
                  "\r\n04/03/2024,12:00,430,True,False\r\n\r\n\r\n",
            false,
            {QStringLiteral("Loaded Spirometry Reading: 1"), QStringLiteral("Loaded Spirometry Reading: 2")},
            "2 records converted out of 2", {{8, 420, tsYes}, {12, 430, tsNo}}},
        TFileCase{"OldMacintoshAndMixedLineEnds",
            Header
                + "\r04/03/2024,08:00,420,False,False\r04/03/2024,12:00,430,False,False\r\n04/03/"
                  "2024,16:00,440,False,False\n",
            false,
            {QStringLiteral("Loaded Spirometry Reading: 1"), QStringLiteral("Loaded Spirometry Reading: 2"),
                QStringLiteral("Loaded Spirometry Reading: 3")},
            "3 records converted out of 3", {{8, 420, tsYes}, {12, 430, tsYes}, {16, 440, tsYes}}},
        // The meter writes a point whatever the regional format; a file saved
        // in the user's format has the comma inside quotes.
        TFileCase{"PointAndQuotedCommaUnderAGermanFormat",
            Header + "\r\n04/03/2024,08:00,420.5,False,False\r\n04/03/2024,12:00,\"430,5\",False,False\r\n",
            true,
            {QStringLiteral("Loaded Spirometry Reading: 1"), QStringLiteral("Loaded Spirometry Reading: 2")},
            "2 records converted out of 2", {{8, 420.5f, tsYes}, {12, 430.5f, tsYes}}},
        // Without the meter's judgement the quality is not given, not bad.
        TFileCase{"NoBadBlowColumn",
            "Date,Time,PEF (L/min),Not Reproducible\r\n04/03/2024,08:00,420,False\r\n", false,
            {QStringLiteral("\"Bad Blow\" Column not found"), QStringLiteral("Loaded Spirometry Reading: 1")},
            "1 records converted out of 1", {{8, 420, tsNotSure}}},
        TFileCase{"RowWithoutTheBadBlowField", Header + "\r\n04/03/2024,08:00,420\r\n", false,
            {QStringLiteral("No Bad Blow column found in the following line: 04/03/2024,08:00,420"),
                QStringLiteral(
                    "No Not Reproducible column found in the following line: 04/03/2024,08:00,420"),
                QStringLiteral("Loaded Spirometry Reading: 1")},
            "1 records converted out of 1", {{8, 420, tsNotSure}}},
        // Only the exact words are the meter's; any other word is reported
        // and judges nothing.
        TFileCase{"UnreadableBadBlowWords",
            Header + "\r\n04/03/2024,08:00,420,true,False\r\n04/03/2024,12:00,430,1,False\r\n", false,
            {QStringLiteral("Could not convert value in to a boolean: true"),
                QStringLiteral("Loaded Spirometry Reading: 1"),
                QStringLiteral("Could not convert value in to a boolean: 1"),
                QStringLiteral("Loaded Spirometry Reading: 2")},
            "2 records converted out of 2", {{8, 420, tsNotSure}, {12, 430, tsNotSure}}}),
    [](const testing::TestParamInfo<TFileCase>& info) { return std::string(info.param.name); });

// Complaints follow the order date, time, peak flow, Bad Blow, Not Reproducible, and reading goes
// on after the first one: "xx,yy,zz" logs three. Trouble with the first three fields rejects the
// row; trouble with the last two is only logged. 3000000000 converts as a number and is turned
// down later by the record, hence the different wording. Times clash to the second, against events
// as well as readings: 08:00:01 is accepted beside the reading at 08:00:00.
INSTANTIATE_TEST_SUITE_P(Table, EMW1Row,
    testing::Values(TRowCase{"OneDigitDayMonthAndHour", "4/3/2024,8:05,400,False,False",
                        {QStringLiteral("Loaded Spirometry Reading: 1")}, true},
        TRowCase{"QuotedFields", "\"04/03/2024\",\"08:00\",\"400\",False,False",
            {QStringLiteral("Loaded Spirometry Reading: 1")}, true},
        TRowCase{"ShortRow", "04/03/2024",
            {QStringLiteral("No time column found in the following line: 04/03/2024"),
                QStringLiteral("No PEF column found in the following line: 04/03/2024"),
                QStringLiteral("No Bad Blow column found in the following line: 04/03/2024"),
                QStringLiteral("No Not Reproducible column found in the following line: 04/03/2024")},
            false},
        TRowCase{"IsoDate", "2024-03-04,08:00,400,False,False",
            {QStringLiteral("Could not convert value in to a date: 2024-03-04")}, false},
        TRowCase{"TwoDigitYear", "04/03/24,08:00,400,False,False",
            {QStringLiteral("Could not convert value in to a date: 04/03/24")}, false},
        TRowCase{"HourOutOfRange", "04/03/2024,24:00,400,False,False",
            {QStringLiteral("Could not convert value in to a time: 24:00")}, false},
        TRowCase{"PefNotANumber", "04/03/2024,08:00,lots,False,False",
            {QStringLiteral("Could not convert value in to a peak flow: lots")}, false},
        TRowCase{"EveryValueWrong", "xx,yy,zz,False,False",
            {QStringLiteral("Could not convert value in to a date: xx"),
                QStringLiteral("Could not convert value in to a time: yy"),
                QStringLiteral("Could not convert value in to a peak flow: zz")},
            false},
        TRowCase{"NotReproducibleNotAWord", "04/03/2024,08:00,400,False,maybe",
            {QStringLiteral("Could not convert value in to a boolean: maybe"),
                QStringLiteral("Loaded Spirometry Reading: 1")},
            true},
        TRowCase{"BadBlowInLowerCase", "04/03/2024,08:00,400,true,False",
            {QStringLiteral("Could not convert value in to a boolean: true"),
                QStringLiteral("Loaded Spirometry Reading: 1")},
            true},
        TRowCase{"ValueTheRecordRefuses", "04/03/2024,08:00,3000000000,False,False",
            {QStringLiteral("Error creating reading 1: Readings over 2147483647are not allowed")}, false},
        TRowCase{"SameTimeAsAReadingOfTheRecord", "01/03/2024,20:00:00,400,False,False",
            {QStringLiteral("Reading 1 already exists at 01/03/2024 20:00:00, skipping this reading.")},
            false},
        TRowCase{"SameTimeAsAnEventOfTheRecord", "01/03/2024,07:00,400,False,False",
            {QStringLiteral("Reading 1 already exists at 01/03/2024 07:00:00, skipping this reading.")},
            false},
        TRowCase{"OneSecondAfterAReadingOfTheRecord", "01/03/2024,08:00:01,400,False,False",
            {QStringLiteral("Loaded Spirometry Reading: 1")}, true},
        TRowCase{"OneSecondBeforeAReadingOfTheRecord", "01/03/2024,19:59:59,400,False,False",
            {QStringLiteral("Loaded Spirometry Reading: 1")}, true}),
    [](const testing::TestParamInfo<TRowCase>& info) { return std::string(info.param.name); });

} // namespace
