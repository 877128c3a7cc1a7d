/*
 * Imports XML documents of Reading nodes into a record that already holds three readings, then
 * checks the log, the summary, the earliest time and the readings themselves. The nodes are taken
 * in order, and each one is loaded, skipped or refused with a log line bearing its result. One
 * case is different: a date that the record itself refuses raises an exception and ends the
 * import, with the earlier readings kept. The last test covers the separate lookup of a root
 * element's text.
 */
#include "entry/ReadingXmlFile.h"

#include "record/SpirometryReading.h"
#include "record/XmlDocument.h"

#include "tests/entry/ImportFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

TDateTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, second, 0);
}

TEST(ReadingXmlFile, ReadsEachReadingNodeInOrder)
{
    TImportFixture fixture;
    TXmlDocument document;
    document.LoadFromFile(FixturePath(QStringLiteral("entry/pef_logger.xml")));
    // The flag decides whether notes become comments: with true the text "after inhaler" arrives
    // below, and with false the next test finds its note dropped.
    TReadingXmlFile(fixture.Import, true).Import(document);

    // The numbers are positions among the nodes and not a count of successes, so the second
    // reading loaded is called 4.
    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList({QStringLiteral("Loaded Spirometry Reading: 1"),
            QStringLiteral("No values found, cannot not import reading"),
            QStringLiteral("Invalid date time found, cannot import reading: 4th March"),
            QStringLiteral("Loaded Spirometry Reading: 4")})));
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("2 records converted out of 4"));
    // The fixture starts with three readings, and two of the four nodes were added.
    EXPECT_EQ(fixture.Count(), 3 + 2);

    const TSpirometryReadingReadOnly* noted = fixture.ReadingAt(At(2024, 3, 4, 8, 0));
    ASSERT_NE(noted, nullptr);
    EXPECT_EQ(noted->getValue(ortPEF), 420);
    EXPECT_FLOAT_EQ(noted->getValue(ortFEV1), 3.1f);
    EXPECT_EQ(noted->Comment(), QStringLiteral("after inhaler"));
    EXPECT_EQ(noted->UserName(), QStringLiteral("From Mobile"));
    EXPECT_EQ(noted->Status(), rcsUnassigned);

    // Seconds are kept where the file gives them, so this reading is found only at 18:00:30.
    const TSpirometryReadingReadOnly* plain = fixture.ReadingAt(At(2024, 3, 3, 18, 0, 30));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Comment(), QString());
    EXPECT_EQ(fixture.Import.EarliestDT(), At(2024, 3, 3, 18, 0, 30));
}

TEST(ReadingXmlFile, ReadingsAlreadyInTheRecordAreSkippedButCountForTheEarliest)
{
    TImportFixture fixture;
    TXmlDocument document;
    // The first node has the time of a reading that the fixture already holds, and the second has
    // a PEF missing. Times are written once with seconds and once without.
    document.LoadFromString(
        QStringLiteral("<mwd><Reading><pef>300</pef><dateandtime>01/03/2024 08:00:00</dateandtime>"
                       "</Reading><Reading><fev1>2.5</fev1><dateandtime>02/03/2024 08:00</dateandtime>"
                       "<note>ignored</note></Reading></mwd>"));
    TReadingXmlFile(fixture.Import, false).Import(document);

    EXPECT_EQ(Lines(fixture.Log),
        Lines(QStringList(
            {QStringLiteral("Reading 1 already exists at 01/03/2024 08:00:00, skipping this reading."),
                QStringLiteral("Loaded Spirometry Reading: 2")})));
    // The skipped reading was not added, yet its time is the earliest reported.
    EXPECT_EQ(fixture.Import.EarliestDT(), At(2024, 3, 1, 8, 0));
    // The reading in the record wins: it keeps its 450 and does not take the 300 from the file.
    EXPECT_EQ(fixture.ReadingAt(At(2024, 3, 1, 8, 0))->getValue(ortPEF), 450);
    const TSpirometryReadingReadOnly* added = fixture.ReadingAt(At(2024, 3, 2, 8, 0));
    ASSERT_NE(added, nullptr);
    // A value that the node does not give reads as 0.
    EXPECT_EQ(added->getValue(ortPEF), 0);
    EXPECT_EQ(added->Comment(), QString());
}

TEST(ReadingXmlFile, AReadingTheRecordRefusesEndsTheImportKeepingWhatCameBefore)
{
    TImportFixture fixture;
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<r><Reading><pef>300</pef><dateandtime>05/03/2024 08:00</dateandtime></Reading>"
                       "<Reading><pef>310</pef><dateandtime>31/12/1899 08:00</dateandtime></Reading>"
                       "<Reading><pef>320</pef><dateandtime>06/03/2024 08:00</dateandtime></Reading></r>"));
    TReadingXmlFile file(fixture.Import, false);

    // The second node raises, so the third, on 6 March, is never reached.
    EXPECT_EQ(MessageOf([&] { file.Import(document); }), QStringLiteral("Dates before 1900 are not allowed"));
    // Three from the fixture plus the one read before the exception.
    EXPECT_EQ(fixture.Count(), 4);
    EXPECT_NE(fixture.ReadingAt(At(2024, 3, 5, 8, 0)), nullptr);
    // The refused date is no place to show the user.
    EXPECT_EQ(fixture.Import.EarliestDT(), At(2024, 3, 5, 8, 0));
    // The refused node counts in the total but the unread third one does not, hence 2 and not 3.
    EXPECT_EQ(fixture.Import.Summary(), QStringLiteral("1 records converted out of 2"));
}

TEST(ReadingXmlFile, TheTextOfARootOfTheNameAsked)
{
    TXmlDocument document;
    QString text;
    // A document with nothing loaded answers false and does not raise.
    EXPECT_FALSE(TReadingXmlFile::RootText(document, QStringLiteral("Error"), text));
    document.LoadFromString(QStringLiteral("<Error>Meter not found on COM3</Error>"));
    ASSERT_TRUE(TReadingXmlFile::RootText(document, QStringLiteral("Error"), text));
    EXPECT_EQ(text, QStringLiteral("Meter not found on COM3"));
    EXPECT_FALSE(TReadingXmlFile::RootText(document, QStringLiteral("Message"), text));
}

} // namespace
