/*
 * Checks how a header passes through two text formats, the KDF header line and the tagged blocks
 * of a DIF file. Small helpers go through files in a temporary folder, so the exact bytes, line
 * ends included, can be compared. The KDF writer gives only the part after the two dates while the
 * reader wants the whole line, so the round trip puts dates in front. The DIF reader is called
 * once its block's first tag has been consumed, and it stops at the end of that block.
 */
#include "foundation/core/TextFile.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/Demographic.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens the file without text mode, so line ends come back as they were written. It uses EXPECT
// because ASSERT can't be used in a function that returns a value; if opening fails, the test is
// marked as failed and the result is empty.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The header's part of a KDF header line, as SaveToKDF writes it.
QByteArray KDFPart(const TDemographicReadOnly& header)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("h.kdf"));
    TextFile file;
    file.OpenWrite(path);
    header.SaveToKDF(file);
    // The file must be closed before it is read back, or buffered text might still be missing from
    // it.
    file.Close();
    return ReadBytes(path);
}

// Reads a whole header line (dates first) into a new header.
void ReadLine(TDemographicContainer& into, const QByteArray& line, IProcessUserMessage* processor)
{
    TempFolder folder;
    TextFile file;
    file.OpenRead(folder.Write(QStringLiteral("h.kdf"), line));
    into.Editable().ReadKDFHeader(file, processor);
}

TEST(DemographicKDF, HeaderLinePart)
{
    struct Case
    {
        const char* id;
        float pef;
        const char* expected;
    };
    // The identifier is padded or cut to fifteen columns; then come a blank and the predicted PEF,
    // right-aligned in three columns. 98.9 is cut to 98, not rounded. Four digits push the rest of
    // the line along by one, as 1234 shows, and the sixteenth letter "P" is lost.
    const Case cases[] = {
        {"AB12", 512.7f, "AB12            512 0 Ann Lee\r\n"},
        {"AB12", 0, "AB12              0 0 Ann Lee\r\n"},
        {"ABCDEFGHIJKLMNO", 98.9f, "ABCDEFGHIJKLMNO  98 0 Ann Lee\r\n"},
        {"ABCDEFGHIJKLMNOP", 1234, "ABCDEFGHIJKLMNO 1234 0 Ann Lee\r\n"},
    };
    for (const Case& c : cases) {
        TDemographicContainer header;
        header.Editable().SetID(QString::fromLatin1(c.id));
        header.Editable().setPredicteds(ortPEF, c.pef);
        header.Editable().SetFirstName(QStringLiteral("Ann"));
        header.Editable().SetFamilyName(QStringLiteral("Lee"));
        EXPECT_EQ(KDFPart(header.Locked()), QByteArray(c.expected)) << c.id;
    }
}

TEST(DemographicKDF, HeaderLineReadsBack)
{
    struct Case
    {
        const char* line;
        const char* id;
        float pef;
        const char* first;
        const char* middle;
        const char* family;
    };
    const Case cases[] = {
        {"01 03 2005 28 03 2005 AB12            512 0 Ann Lee\r\n", "AB12", 512, "Ann", "", "Lee"},
        {"01 03 2005 28 03 2005 ABCDEFGHIJKLMNO  98 0 Ann Jo Lee\r\n", "ABCDEFGHIJKLMNO", 98, "Ann", "Jo",
            "Lee"},
        {"01 03 2005 28 03 2005 ABCDEFGHIJKLMNO 1234 0 Ann\r\n", "ABCDEFGHIJKLMNO", 1234, "Ann", "", ""},
        // Fourteen columns for the identifier and a blank, as older files have it.
        {"01 03 2005 28 03 2005 ABCDEFGHIJKLMN 512 0 Ann Lee\n", "ABCDEFGHIJKLMN", 512, "Ann", "", "Lee"},
        {"01 03 2005 28 03 2005 AB12              0 0 Ann Lee\r\n", "AB12", 0, "Ann", "", "Lee"},
        // An unreadable predicted PEF counts as none.
        {"01 03 2005 28 03 2005 AB12            5x2 0 Ann Lee\r\n", "AB12", 0, "Ann", "", "Lee"},
    };
    for (const Case& c : cases) {
        auto messages = std::make_shared<TRecordingUserMessages>();
        TDemographicContainer header;
        // Sets a value that none of the rows contain, so a result of 0 must come from the line and
        // not from the header's default.
        header.Editable().setPredicteds(ortPEF, 300);
        ReadLine(header, c.line, messages.get());
        const TDemographicReadOnly& h = header.Locked();
        SCOPED_TRACE(c.line);
        EXPECT_EQ(h.ID(), c.id);
        EXPECT_EQ(h.getPredicteds(ortPEF), c.pef);
        EXPECT_EQ(h.FirstName(), c.first);
        EXPECT_EQ(h.MiddleNames(), c.middle);
        EXPECT_EQ(h.FamilyName(), c.family);
        // A bad predicted PEF is turned into 0 silently; no message tells the user.
        EXPECT_TRUE(messages->Messages().empty());
    }
}

// Fifteen letters fill the identifier's columns and leave a single blank before 455, the tightest
// case for a reader that also accepts fourteen columns. The fraction of 455.5 is lost on writing,
// so the fields are compared one by one.
TEST(DemographicKDF, FifteenCharacterIdentifierSurvivesARoundTrip)
{
    TDemographicContainer source;
    source.Editable().SetID(QStringLiteral("ABCDEFGHIJKLMNO"));
    source.Editable().setPredicteds(ortPEF, 455.5f);
    source.Editable().splitAndSetNames(QStringLiteral("Ann Jo Lee"));
    TDemographicContainer copy;
    ReadLine(copy, "01 03 2005 28 03 2005 " + KDFPart(source.Locked()), nullptr);
    EXPECT_EQ(copy.Locked().ID(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(copy.Locked().getPredicteds(ortPEF), 455);
    EXPECT_EQ(copy.Locked().PatientName(), "Ann Jo Lee");
}

TEST(DemographicKDF, UnreadableDatesAreReported)
{
    auto messages = std::make_shared<TRecordingUserMessages>();
    TDemographicContainer header;
    ReadLine(header, "xx yy zzzz 28 03 2005 AB12            512 0 Ann Lee\r\n", messages.get());
    // Only the first date is bad, and one message covers the pair. ASSERT stops the test here if
    // the list is empty, before its first item is used.
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0], (RecordedUserMessage{"", "Invalid dates in header", ""}));
}

TEST(DemographicDIF, SupplementalInformationBlocksRoundTrip)
{
    TDemographicContainer source;
    TVaskStringList& si = source.Editable().SupplementalInformation();
    // An equals sign in both name and value shows that the two are kept apart by their tags and
    // not by splitting at "=".
    si.AddnameValuePair(QStringLiteral("a=b"), QStringLiteral("x=y"));
    si.AddnameValuePair(QStringLiteral("Smoker"), QStringLiteral("No"));

    TempFolder folder;
    const QString path = folder.File(QStringLiteral("h.dif"));
    TextFile out;
    out.OpenWrite(path);
    source.Locked().SaveSupplementalInformationToDIF(out);
    out.Close();
    EXPECT_EQ(ReadBytes(path),
        "SUPPINFOSTART:\r\nSUPPINFONAMESTART:\r\na=b\r\nSUPPINFONAMEEND:\r\nSUPPINFOVALUESTART:\r\nx=y\r\n"
        "SUPPINFOVALUEEND:\r\nSUPPINFOEND:\r\n"
        "SUPPINFOSTART:\r\nSUPPINFONAMESTART:\r\nSmoker\r\nSUPPINFONAMEEND:\r\nSUPPINFOVALUESTART:\r\nNo\r\n"
        "SUPPINFOVALUEEND:\r\nSUPPINFOEND:\r\n");

    // The DIF reader hands over each block after its first tag.
    TDemographicContainer copy;
    TextFile in;
    in.OpenRead(path);
    // Each call reads up to its own closing tag, so the next ReadTag starts at the following block
    // and both pairs arrive in order.
    while (!in.Eof())
        if (ReadTag(in, true).trimmed() == "SUPPINFOSTART:")
            copy.Editable().ReadSupplementalInformationFromDIF(in);
    EXPECT_TRUE(copy.Locked().SupplementalInformation().EqualTo(source.Locked().SupplementalInformation()));
    EXPECT_EQ(copy.Locked().SupplementalInformation().getName(0), "a=b");
}

TEST(DemographicDIF, SupplementalInformationAcrossLinesAndUnknownTags)
{
    TempFolder folder;
    TextFile in;
    in.OpenRead(folder.Write(QStringLiteral("h.dif"),
        "SUPPINFOSTART:\nSUPPINFOVALUESTART:\n first\nsecond \nSUPPINFOVALUEEND:\nNOTE: skipped\n"
        "SUPPINFONAMESTART:\nHistory\nSUPPINFONAMEEND:\nSUPPINFOEND:\nMETERTYPE: 7\n"));
    // Consumes the opening tag, since the call below expects to start after it.
    ReadTag(in, true);
    TDemographicContainer header;
    header.Editable().ReadSupplementalInformationFromDIF(in);
    const TVaskStringListReadOnly& si = header.Locked().SupplementalInformation();
    ASSERT_EQ(si.Count(), 1);
    EXPECT_EQ(si.getName(0), "History");
    // Lines are joined with a carriage return and line feed although the file has only line feeds,
    // and outer blanks are trimmed.
    EXPECT_EQ(si.getValue(0), "first\r\nsecond");
    EXPECT_EQ(ReadTag(in, true), "METERTYPE:") << "reading stops after the block";
}

} // namespace
