/*
 * Checks the header section of a DIF file, from "SPECIAL:" to "ENDSPECIAL:", in both directions.
 * One header is filled by hand and its expected bytes are spelled out, so writing is compared byte
 * for byte. Reading those bytes into an empty header and writing that again must give the same
 * section. The other tests feed in short pieces of text to check refused values, accepted
 * spellings and flags that belong to the list entry before them. ReadSection drives the tag reader
 * for all of these.
 */
#include "foundation/core/PlatformText.h"
#include "foundation/core/TextFileReaders.h"
#include "record/DIFFormat.h"
#include "record/Demographic.h"
#include "record/ModelMessages.h"
#include "tests/record/TextFileFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

// Ends up unchanged in the KDFFILENAME line, forward slashes included.
const QString KDFName = QStringLiteral("/data/records/A12.KDF");

// A header with a value in every field the section carries, in a
// Windows-1252 text with characters from 0x80 to 0xFF.
void FillForSection(TDemographic& h)
{
    h.SetFirstName(QStringLiteral("Ann"));
    h.SetMiddleNames(QStringLiteral("Zo\u00EB"));
    h.SetFamilyName(QStringLiteral("Lee"));
    // Dates are day numbers: 25600 is 1 February 1970, so 25000, 600 days earlier, is 11 June
    // 1968, the DOB line of the expected section.
    h.SetDOB(25000);
    h.SetAge(40);
    h.SetSex(tsFemale);
    h.SetRace(orAsian);
    h.SetHeight(1.75f);
    h.SetMeterType(omOtherNonLinear);
    h.SetMeterName(QStringLiteral("Home made"));
    h.Interpretation().SetDay(true);
    h.Interpretation().SetExcludeRanges(true);
    h.SetExposure(QStringLiteral("Flour \u2013 dust"));
    h.SetConfoundingFactors(cfPresent);
    h.SetPosGSReason(pgsChallenge);
    h.SetNegGSReason(ngsRelocated);
    // One predicted value is short and one long, to show the column width. 3.25 is padded to eight
    // characters, " 3.25000", while 450 needs nine and is written in full as "450.00000".
    h.setPredicteds(ortFEV1, 3.25f);
    h.setPredicteds(ortPIF, 450);
    h.SetInEPRDatabase(true);
    h.SetWorkplace(QStringLiteral("Caf\u00E9"));
    h.SetHalfScale(tsNotSure);
    h.AddTreatment(QStringLiteral("Inhaler"));
    h.AddDevSet(QStringLiteral("Set A"));
    h.AddAgent(QStringLiteral("Flour"));
    // The confirmed flag and the job flag below are set on entries just added. In the section each
    // flag has its own line right after its entry.
    h.Agents().EditableItem(0).SetConfirmed(true);
    h.AddJob(QStringLiteral("Baker"));
    h.Jobs().setBoolObject(0, true);
    h.AddJob(QStringLiteral("Driver"));
    h.SetInstruction(itNurse);
    // Becomes the second work exposure, because a new header already holds "Unknown Exposure".
    // That one is written first, with colour 8421631, which is 0x8080FF.
    h.AddWorkExposure(QStringLiteral("Flour"), false, 255);
}

// The section of that header, worked out by hand: basic mode gives Linear
// yes, excluded readings, no 252 step, PEF analysed and every limit 0.
QByteArray ExpectedSection()
{
    // The hex escapes are single Windows-1252 bytes: EB and E9 for the accented letters, 96 for
    // the dash. A hex escape runs on for as long as hex digits follow, so the space after \x96
    // matters: without it the "d" of "dust" would become part of the escape.
    QByteArray s = "SPECIAL:\r\n"
                   "VERSION:2\r\n"
                   "FIRSTNAME:Ann\r\n"
                   "MIDDLENAMES:Zo\xEB\r\n"
                   "FAMILYNAME:Lee\r\n"
                   "DOB:11\\06\\1968\r\n"
                   "DOBENTERED:Yes\r\n"
                   "AGE:40\r\n"
                   "RACE:Asian\r\n"
                   "SEX:Female\r\n"
                   "HEIGHT: 1.75000000000000E+0000\r\n"
                   "KDFFILENAME:/data/records/A12.KDF\r\n"
                   "METERTYPE:1\r\n"
                   "METERNAME:Home made\r\n"
                   "LINEAR:Yes\r\n"
                   "DAY:Yes\r\n"
                   "EXCLUDE:Yes\r\n"
                   "EXCLUDEREADINGS:Yes\r\n"
                   "TFT:No\r\n"
                   "READINGTYPE:0\r\n"
                   "EXPOSURE:Flour \x96 dust\r\n"
                   "CONFOUNDINGFACTORS:4\r\n"
                   "POSGSREASON:1\r\n"
                   "NEGGSREASON:1\r\n"
                   "PREDICTEDFEV1: 3.25000\r\n"
                   "PREDICTEDFEV3: 0.00000\r\n"
                   "PREDICTEDFEV6: 0.00000\r\n"
                   "PREDICTEDFVC: 0.00000\r\n"
                   "PREDICTEDFEF25: 0.00000\r\n"
                   "PREDICTEDFEF50: 0.00000\r\n"
                   "PREDICTEDFEF75: 0.00000\r\n"
                   "PREDICTEDFEF2575: 0.00000\r\n"
                   "PREDICTEDPIF:450.00000\r\n";
    // Each type gives a lower and then an upper line. The order is not that of the predicted
    // values above: here FVC comes after FEF2575, not after FEV6.
    for (const char* type :
        {"PEF", "FEV1", "FEV3", "FEV6", "FEF25", "FEF50", "FEF75", "FEF2575", "FVC", "PIF"})
        s += QByteArray(type) + "LOWERRANGE: 0.00000\r\n" + QByteArray(type) + "UPPERRANGE: 0.00000\r\n";
    s += "INDATABASE:No\r\n"
         "EXTRACTEDFROMDATABASE:No\r\n"
         "INEPRDATABASE:Yes\r\n"
         "WORKPLACE:Caf\xE9\r\n"
         "HALFSCALE:NotSure\r\n"
         "TREATMENTS:Inhaler\r\n"
         "DEVSET:Set A\r\n"
         "AGENTS:Flour\r\n"
         "AGENTSCONFIRMED:Yes\r\n"
         "JOB:Baker\r\n"
         "JOBOA:Yes\r\n"
         "JOB:Driver\r\n"
         "JOBOA:No\r\n"
         "INSTRUCTION:Patient instructed by nurse.\r\n"
         "WORKEXPOSURE:Yes Unknown Exposure\r\n"
         "WORKEXPOSURECOLOUR:8421631\r\n"
         "WORKEXPOSURE:No Flour\r\n"
         "WORKEXPOSURECOLOUR:255\r\n"
         "ENDSPECIAL:\r\n";
    return s;
}

// Writes the section through the fixture and returns the bytes, so a test can compare them
// directly.
QByteArray Section(TTextFileFixture& files, const TDemographicReadOnly& h)
{
    return files.Written([&](TextFile& f) { h.SaveDIFHeader(f, KDFName); });
}

// Reads the tags of a section as the DIF reader does, after clearing the
// work exposures, up to "ENDSPECIAL:" or the end of the text.
void ReadSection(
    TTextFileFixture& files, TDemographic& h, const QByteArray& text, IProcessUserMessage* messages = nullptr)
{
    TextFile& file = files.Reading(text);
    // A new header starts with one work exposure. Without this the entries of the text would be
    // added behind it, and writing the header again would give one exposure too many.
    h.Interpretation().WorkExposures().Clear();
    for (;;) {
        // ReadTag takes the text up to the value, and ReadDIFHeaderTag then reads the value that
        // belongs to the tag, so the two calls must alternate.
        const QString tag = Trim(ReadTag(file, true));
        h.ReadDIFHeaderTag(file, tag, messages);
        // Tested after the tag is handled, so the last line of a text without "ENDSPECIAL:" still
        // counts. The tests that pass only a line or two depend on this.
        if (tag == QLatin1String("ENDSPECIAL:") || file.Eof())
            break;
    }
}

void CheckSectionWritesAndReadsBack()
{
    TTextFileFixture files;
    TDemographicContainer header;
    FillForSection(header.Editable());
    // The written bytes must be right before the reading half means anything, so a mismatch leaves
    // this helper at once.
    ASSERT_EQ(Section(files, header.Locked()), ExpectedSection());

    TDemographicContainer read;
    TRecordingUserMessages messages;
    ReadSection(files, read.Editable(), ExpectedSection(), &messages);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    // Writing the header that was read compares every field of the section in one go. The direct
    // checks below also make sure that some values arrived as values, not only as matching text.
    EXPECT_EQ(Section(files, read.Locked()), ExpectedSection());
    EXPECT_EQ(read.Locked().DOB(), 25000);
    EXPECT_FLOAT_EQ(read.Locked().Height(), 1.75f);
    EXPECT_FLOAT_EQ(read.Locked().getPredicteds(ortPIF), 450);
    EXPECT_TRUE(read.Locked().Interpretation().Day());
}

} // namespace

TEST(DIFHeader, SectionIsByteExactAndReadsBack)
{
    CheckSectionWritesAndReadsBack();
}

TEST(DIFHeader, NumbersIgnoreACommaDecimalLocale)
{
    // Covers writing and reading, since both happen while this object lives. A comma in the
    // height, the predicted values or the limits would break the byte comparison.
    const ScopedLocale comma(CommaDecimalLocale);
    REQUIRE_INSTALLED(comma.Active(), "The de_DE.UTF-8 locale", "locales");
    CheckSectionWritesAndReadsBack();
}

TEST(DIFHeader, NewerVersionRefusalNamesTheVersion)
{
    EXPECT_EQ(NewerDIFVersionRefusal(3),
        "This file is from a newer version of Tarvo and may only be saved by a version of Tarvo that "
        "supports "
        "DIF version 3 or higher.");
}

TEST(DIFHeader, ValuesThatDoNotReadRaise)
{
    // One line of the section and the error it must raise, given as the exception's class, a colon
    // and its message.
    struct Case
    {
        const char* line;
        const char* raised;
    };
    // Yes/no fields need the whole word, so "Y" is refused. Codes outside their range raise a
    // range error and are not stored. The LINEAR message shows the word in capitals, while
    // DOBENTERED quotes it as written.
    const Case cases[] = {
        {"DOBENTERED:Y\r\n", "EVaskFileException: \"Yes\" or \"No\" expected, \"Y\" found"},
        {"RACE:Martian\r\n", "Exception: Cannot convert to an Tarvo Race type: Martian"},
        {"SEX:Other\r\n", "Exception: Error in TSex value"},
        {"METERTYPE:12\r\n", "ERangeError: Range check error"},
        {"CONFOUNDINGFACTORS:6\r\n", "ERangeError: Range check error"},
        {"NEGGSREASON:8\r\n", "ERangeError: Range check error"},
        {"LINEAR:Maybe\r\n", "EVaskFileException: 'Yes' 'No' or 'NotSure' expected, MAYBE found"},
        {"INSTRUCTION:Told by a friend\r\n",
            "Exception: Cannot convert to an Instruction Type: Told by a friend"},
    };
    for (const Case& c : cases) {
        // Each case gets a new header and text, so nothing carries over from the one before.
        TTextFileFixture files;
        TDemographicContainer header;
        EXPECT_EQ(ErrorOf([&] { ReadSection(files, header.Editable(), c.line); }), QLatin1String(c.raised))
            << c.line;
    }
}

TEST(DIFHeader, WordsIgnoreCaseAndCodesMapToTheirValues)
{
    TTextFileFixture files;
    TDemographicContainer header;
    // The text mixes both kinds of line end and several spellings of yes and no. The date is day
    // first, and version 3.9 is cut to 3, not rounded to 4.
    ReadSection(files, header.Editable(),
        "DOB:01\\02\\1970\r\nDOBENTERED:no\r\nMETERTYPE:4\r\nVERSION:3.9\r\nHALFSCALE:yes\n"
        "INEPRDATABASE:YES\nSEX:Male\nENDSPECIAL:\nAGE:77\n");
    const TDemographicReadOnly& h = header.Locked();
    EXPECT_FALSE(h.DOBEntered());
    EXPECT_EQ(h.DOB(), 25600); // 1 February 1970
    EXPECT_EQ(h.MeterType(), omEasyOne);
    EXPECT_EQ(h.DIFFileVersion(), 3);
    EXPECT_EQ(h.HalfScale(), tsYes);
    EXPECT_TRUE(h.InEPRDatabase());
    EXPECT_EQ(h.Sex(), tsMale);
    EXPECT_EQ(h.Age(), 0) << "nothing is read after ENDSPECIAL:";

    // The same date with "yes" sets the flag, so the false above came from the word "no" and not
    // from the date.
    TDemographicContainer yes;
    ReadSection(files, yes.Editable(), "DOB:01\\02\\1970\r\nDOBENTERED:yes\r\n");
    EXPECT_TRUE(yes.Locked().DOBEntered());
}

TEST(DIFHeader, ListEntriesAndTheirFlags)
{
    TTextFileFixture files;
    TDemographicContainer header;
    TRecordingUserMessages messages;
    QStringList shown;
    // Duplicate entries are announced through this handler, not through the message list passed to
    // the reader, so the two are collected separately. The handler has to be in place before the
    // section is read.
    const TScopedModelMessageHandler boxes([&](const QString& text, TModelMessageButtons) {
        shown << text;
        return TModelMessageAnswer::OK;
    });
    // The first three lines are flags with no entry before them: each is reported and ignored. The
    // blank JOB lines add nothing, so the JOBOA after them still marks Baker. The second Flour is
    // refused, and the AGENTSCONFIRMED after it applies to the Flour already there.
    ReadSection(files, header.Editable(),
        "JOBOA:Yes\r\n"
        "AGENTSCONFIRMED:Yes\r\n"
        "WORKEXPOSURECOLOUR:12\r\n"
        "JOB:\r\n"
        "JOB:Baker\r\n"
        "JOB:  \r\n"
        "JOBOA:Yes\r\n"
        "AGENTS:Flour\r\n"
        "AGENTS:Flour\r\n"
        "AGENTSCONFIRMED:Yes\r\n"
        "WORKEXPOSURE:Yes Bakery\r\n"
        "WORKEXPOSURE:No  Office \r\n"
        "WORKEXPOSURE:Yes Yard\r\n"
        "WORKEXPOSURECOLOUR:65280\r\n"
        "ENDSPECIAL:\r\n",
        &messages);
    EXPECT_EQ(messages.Texts(),
        QStringList(
            {"Job exposed data found for an unknown job", "Agent Confirmated data found for an unknown agent",
                "Work Exposure Colour found for an unknown Work Exposure"}));
    EXPECT_EQ(shown, QStringList({"\"Flour\" is already entered."}));

    const TDemographicReadOnly& h = header.Locked();
    ASSERT_EQ(h.Jobs().Count(), 1);
    EXPECT_TRUE(h.Jobs().getBoolObject(0));
    ASSERT_EQ(h.Agents().Count(), 1);
    EXPECT_TRUE(h.Agents().getAgentReadOnly(0).Confirmed());

    const TWorkExposureListReadOnly& exposures = h.StoredInterpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 3);
    const struct
    {
        const char* description;
        bool included;
        // Bakery and Office have no colour line and take the first two default colours by their
        // place. Yard has its own, 65280. The spaces around "Office" are trimmed off.
        TColor colour;
    } expected[] = {{"Bakery", true, 0x8080FF}, {"Office", false, 0xFF8000}, {"Yard", true, 65280}};
    for (int i = 0; i < 3; ++i) {
        const TWorkExposureReadOnly& e = exposures.getWorkExposureReadOnly(i);
        EXPECT_EQ(e.Description(), QLatin1String(expected[i].description));
        EXPECT_EQ(e.Included(), expected[i].included);
        EXPECT_EQ(e.Colour(), expected[i].colour);
    }
}
