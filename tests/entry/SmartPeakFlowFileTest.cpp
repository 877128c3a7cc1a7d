/*
 * Imports Smart Peak Flow CSV exports into a record that already holds three readings and checks
 * the log, the summary and the readings. Text passes through ReadUtf8Lines, which splits the file
 * into lines, and then through the importer, which takes the first line as the header and handles
 * each later row on its own. A row that fails is logged and the next one is tried. A table of
 * small files covers line ends, blank lines and decimal signs, and the two helpers for offsets and
 * lines are also tested directly.
 */
#include "entry/SmartPeakFlowFile.h"

#include "entry/LineSource.h"
#include "record/SpirometryReading.h"

#include "tests/entry/ImportFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TDateTime At(int year, int month, int day, int hour, int minute)
{
    return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

TEST(SmartPeakFlowFile, ReadsTheClockTimeAsWrittenAndTheCommentsOfEachRow)
{
    TImportFixture fixture;
    TSmartPeakFlowFile file(fixture.Import);
    // The fixture file is split first, so the importer sees only lines and never the file.
    file.Import(ReadUtf8Lines(FixturePath(QStringLiteral("entry/smartpeakflow.csv"))));

    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({QStringLiteral("Loaded Spirometry Reading: 1"),
            QStringLiteral("Loaded Spirometry Reading: 2"), QStringLiteral("Loaded Spirometry Reading: 3"),
            QStringLiteral("Loaded Spirometry Reading: 4")})));
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("4 records converted out of 4"));

    // Offsets written "+0100", "+01:00", "-05:00" or not at all: the patient's clock time.
    struct Expected
    {
        TDateTime at;
        float pef;
        const char* comment;
    };
    // Each entry matches one row. A comment has only the parts that the row fills: location,
    // comments, both joined by a comma, or nothing.
    for (const Expected& e : {Expected{At(2016, 3, 14, 8, 30), 420, "Location: Home"},
             Expected{At(2016, 3, 15, 8, 30), 410, "Comments: Zoë said cough"},
             Expected{At(2016, 3, 16, 8, 30), 400, ""},
             Expected{At(2016, 3, 16, 21, 0), 390, "Location: Work, Comments: tight chest"}}) {
        const TSpirometryReadingReadOnly* reading = fixture.ReadingAt(e.at);
        // The PEF in the failure message tells which row was not found.
        ASSERT_NE(reading, nullptr) << e.pef;
        EXPECT_EQ(reading->getValue(ortPEF), e.pef);
        // Decoded as UTF-8 because of the "ë" in the second comment.
        EXPECT_EQ(reading->Comment(), QString::fromUtf8(e.comment));
        EXPECT_EQ(reading->UserName(), QStringLiteral("Smart Peak Flow Import"));
        EXPECT_EQ(reading->Status(), rcsUnassigned);
    }
    EXPECT_EQ(fixture.Import.EarliestDT(), At(2016, 3, 14, 8, 30));
}

TEST(SmartPeakFlowFile, RefusesRowsWithoutDateOrPeakFlowAndCountsOnlyAddedReadingsForTheEarliest)
{
    TImportFixture fixture;
    TSmartPeakFlowFile file(fixture.Import);
    // Six rows after the header, each with one point to test: a time already in the record, hour
    // 25, a PEF that is no number, a stray "x" after the offset, a year before 1900, and a good
    // row whose quoted PEF has blanks around it.
    file.Import({QStringLiteral("Date,PEF"), QStringLiteral("2024-03-01T08:00:00+0000,400"),
        QStringLiteral("2024-03-02T25:00:00,400"), QStringLiteral("2024-03-02T09:00:00+01:00,high"),
        QStringLiteral("2024-03-03T07:00:00+0130x,400"), QStringLiteral("1899-12-31T08:00:00,400"),
        QStringLiteral("2024-03-04T07:15:00Z,\" 415 \"")});

    // Numbers count the rows after the header, so the refused 1899 date is reading 5. The error is
    // logged and not raised, and row 6 is still loaded.
    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({
            QStringLiteral("Reading 1 already exists at 01/03/2024 08:00:00, skipping this reading."),
            QStringLiteral("Could not convert value to a date: 2024-03-02T25:00:00"),
            QStringLiteral("Could not convert value in to a peak flow: high"),
            QStringLiteral("Could not convert value to a date: 2024-03-03T07:00:00+0130x"),
            QStringLiteral("Error creating reading 5: Dates before 1900 are not allowed"),
            QStringLiteral("Loaded Spirometry Reading: 6"),
        })));
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("1 records converted out of 6"));
    // The skipped row of 1 March is earlier but was not added, so it does not count.
    EXPECT_EQ(fixture.Import.EarliestDT(), At(2024, 3, 4, 7, 15));
    EXPECT_EQ(fixture.Count(), 4);
}

// Small files read whole: what each row gives and how the summary counts.
struct TFileCase
{
    // Becomes part of the test's name, so it may hold only letters and digits, and no two cases
    // may share one.
    const char* name;
    // Raw bytes, so that the line ends reach the file just as they are written in the table.
    QByteArray text;
    // Read under a German regional format (decimal comma).
    bool german;
    const char* summary;
    // Hour on 4 March 2024 and PEF of each reading added.
    std::vector<std::pair<int, float>> readings;
};

// GoogleTest calls this to show a case. Without it a failure would print the bytes of the struct.
void PrintTo(const TFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class SmartPeakFlowFiles : public testing::TestWithParam<TFileCase>
{ };

TEST_P(SmartPeakFlowFiles, ReadEveryRowAsTheProgramWroteIt)
{
    const TFileCase& c = GetParam();
    // Stays empty for most cases. Where it is filled, the German format must be set before the
    // import and lasts to the end of the test, as the optional is destroyed only then.
    std::optional<ScopedLocale> german;
    if (c.german)
        german.emplace(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    TempFolder folder;
    TImportFixture fixture;
    TSmartPeakFlowFile file(fixture.Import);
    file.Import(ReadUtf8Lines(folder.Write(QStringLiteral("export.csv"), c.text)));

    QStringList loaded;
    // Every row is expected to load, so the log must number them 1 to n without a gap. A blank
    // line counted as a row would break the numbering.
    for (size_t i = 0; i < c.readings.size(); ++i)
        loaded << QStringLiteral("Loaded Spirometry Reading: ") + QString::number(i + 1);
    EXPECT_EQ(Lines(fixture.Log), Lines(loaded));
    EXPECT_EQ(fixture.Import.Summary(), QString::fromLatin1(c.summary));
    // The fixture's three readings plus those of the file.
    EXPECT_EQ(fixture.Count(), 3 + int(c.readings.size()));
    for (const auto& [hour, pef] : c.readings) {
        const TSpirometryReadingReadOnly* reading = fixture.ReadingAt(At(2024, 3, 4, hour, 0));
        ASSERT_NE(reading, nullptr) << hour;
        // Equality is exact here. The values are whole or end in .5, which a float holds without
        // rounding.
        EXPECT_EQ(reading->getValue(ortPEF), pef) << hour;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmartPeakFlowFiles,
    testing::Values(
        // Lines of nothing but blanks, inside and at the end, are no rows.
        TFileCase{"BlankLines", "Date,PEF\n2024-03-04T08:00:00,420\n\n \t \n2024-03-04T12:00:00,430\n\n\n",
            false, "2 records converted out of 2", {{8, 420}, {12, 430}}},
        TFileCase{"OldMacintoshAndMixedLineEnds",
            "Date,PEF\r2024-03-04T08:00:00,420\r2024-03-04T12:00:00,430\r\n2024-03-04T16:00:00,440\n", false,
            "3 records converted out of 3", {{8, 420}, {12, 430}, {16, 440}}},
        // The program writes a point whatever the regional format; a file
        // saved in the user's format has the comma inside quotes.
        TFileCase{"PointAndQuotedCommaUnderAGermanFormat",
            "Date,PEF\r\n2024-03-04T08:00:00,420.5\r\n2024-03-04T12:00:00,\"430,5\"\r\n", true,
            "2 records converted out of 2", {{8, 420.5f}, {12, 430.5f}}}),
    [](const testing::TestParamInfo<TFileCase>& info) { return std::string(info.param.name); });

TEST(SmartPeakFlowFile, PutsAColonIntoAnOffsetAfterTheSeconds)
{
    // The colon goes between the hours and minutes of the offset: "+0100" becomes "+01:00", and
    // the sign may be plus or minus.
    EXPECT_EQ(TSmartPeakFlowFile::RepairOffset(QStringLiteral("2016-03-14T08:30:00+0100")),
        QStringLiteral("2016-03-14T08:30:00+01:00"));
    EXPECT_EQ(TSmartPeakFlowFile::RepairOffset(QStringLiteral("2016-03-14T08:30:00-0530")),
        QStringLiteral("2016-03-14T08:30:00-05:30"));
    // Left as they are: an offset that has its colon, a time without an offset, and an offset that
    // follows the minutes because the seconds are missing.
    for (const char* unchanged :
        {"2016-03-14T08:30:00+01:00", "2016-03-14T08:30:00", "2016-03-14T08:30+0100"})
        EXPECT_EQ(
            TSmartPeakFlowFile::RepairOffset(QString::fromLatin1(unchanged)), QString::fromLatin1(unchanged));
}

TEST(Utf8Lines, DropTheByteOrderMarkAndReadEveryLineEnd)
{
    TempFolder folder;
    // One file with all three line ends. "\r\n" ends one line and not two, "\n\n" leaves an empty
    // line between, and the "\n" at the end does not start another, which makes five lines.
    EXPECT_EQ(
        Lines(ReadUtf8Lines(folder.Write(QStringLiteral("a.csv"), "\xEF\xBB\xBFZo\xC3\xAB\r\nb\rc\n\nd\n"))),
        Lines({QStringLiteral("Zoë"), QStringLiteral("b"), QStringLiteral("c"), QString(),
            QStringLiteral("d")}));
    // An empty file has no lines at all, not a single empty one.
    EXPECT_TRUE(ReadUtf8Lines(folder.Write(QStringLiteral("empty.csv"), "")).isEmpty());
    // A missing file raises, so a caller cannot mistake it for an empty one.
    EXPECT_THROW(ReadUtf8Lines(folder.File(QStringLiteral("missing.csv"))), EInOutError);
}

} // namespace
