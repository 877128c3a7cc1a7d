/*
 * Checks reading and saving a record as two text files: an item file, KDF or KD1, with a line per
 * timeline item, and a companion DIF with further data. FixtureRecord builds in code what the
 * golden files hold, so a read is compared with that record and a save with the golden bytes.
 * Other tests write small pairs to a temporary folder and check which damage is only reported,
 * which ends the reading, and what a refused or failed save leaves behind. The file name must be
 * set on the record before it is read or saved.
 */
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "record/DIFFormat.h"
#include "record/KDFExceptions.h"
#include "record/ModelMessages.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/record/CurveFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

TDateTime At(int day, int hour, int minute = 0)
{
    return EncodeDateTime(2019, 3, day, hour, minute, 0, 0);
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A text instead of empty bytes, so a missing file cannot pass for an empty one and is easy to
    // see in a failed comparison.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

QStringList FolderFiles(const TempFolder& folder)
{
    return QDir(folder.Path()).entryList(QDir::Files, QDir::Name);
}

// The record of the fixture pair tests/data/kdf/A12.KDF and A12.DIF, built in code.
std::unique_ptr<TSpirometryRecordContainer> FixtureRecord(const QString& filename)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& r = record->Editable();
    r.BeginUpdates();
    TDemographic& h = r.Demographic();
    h.SetID(QStringLiteral("A12"));
    h.setPredicteds(ortPEF, 450);
    h.SetFirstName(QStringLiteral("Ann"));
    // The accented letters here and in the workplace, and the dash in the exposure, make the
    // comparisons cover characters outside ASCII.
    h.SetMiddleNames(QStringLiteral("Zo\u00EB"));
    h.SetFamilyName(QStringLiteral("Lee"));
    h.SetDOB(25000);
    h.SetAge(50);
    h.SetRace(orAsian);
    h.SetSex(tsFemale);
    h.SetHeight(1.75f);
    h.SetMeterType(omMiniWrightLinear);
    h.Interpretation().SetDay(false);
    h.Interpretation().SetExcludeRanges(true);
    h.SetExposure(QStringLiteral("Flour \u2013 dust"));
    h.SetConfoundingFactors(cfPresent);
    h.SetPosGSReason(pgsChallenge);
    h.SetNegGSReason(ngsRelocated);
    h.setPredicteds(ortFEV1, 3.25f);
    h.SetInEPRDatabase(true);
    h.SetWorkplace(QStringLiteral("Caf\u00E9"));
    h.SetHalfScale(tsNo);
    h.AddTreatment(QStringLiteral("Inhaler"));
    h.AddDevSet(QStringLiteral("Set A"));
    h.AddAgent(QStringLiteral("Flour"));
    h.Agents().EditableItem(0).SetConfirmed(true);
    h.AddJob(QStringLiteral("Baker"));
    h.Jobs().setBoolObject(0, true);
    h.SetInstruction(itNurse);
    h.AddWorkExposure(QStringLiteral("Bakery"), true, 33023);
    h.AddSupplementalInfo(QStringLiteral("Smoker=No"));

    r.AddEvent(At(5, 6, 45), oeWakeUp);
    r.AddReading(At(5, 7), {450, 3.21f}, {ortPEF, ortFEV1});
    r.Timeline().AddStartWorkEvent(At(5, 8), 1);
    // The companion refers to a reading by its index in the timeline. This one, with its status,
    // comment and blow, has index 3, after the wake-up, the first reading and the start of work.
    TSpirometryReading& reading = r.AddReading(At(5, 12), {430, 3.1f}, {ortPEF, ortFEV1}).Editable();
    reading.SetComment(rcsSuspect, QStringLiteral("Dr Who"), QStringLiteral("Blew badly"));
    reading.AddBlow(tsNotSure, {430, 3.1f}, {ortPEF, ortFEV1}, FixedLoop(0, 0.5f, {1, 2.25f}), nullptr);
    r.AddEvent(At(5, 17), oeEndWork);
    r.AddEvent(At(5, 18), oeMedication);
    r.AddEvent(At(5, 22), oeInterpretedReading);
    r.AddEvent(At(5, 23), oeGoToBed);
    r.AddReading(At(6, 7), {440}, {ortPEF});
    r.AddEvent(At(6, 23), oeGoToBed);

    r.AddComment(At(5, 8), At(5, 17), QStringLiteral("Dr Who"), QStringLiteral("Dusty day"), true);
    r.AllComments().Add(std::make_unique<TTarvoCommentContainer>(
        QString(), At(6, 0), At(7, 0), QStringLiteral("Old note"), true, false));
    r.AddOpinion(
        QStringLiteral("Dr Who"), QStringLiteral("Probable occupational asthma"), esProbable, At(7, 10, 30));
    r.SetFilename(filename);
    r.EndUpdates();
    // Cleared after the last edit, to match a record just read from its files, which is neither
    // modified nor due for an overwrite check.
    r.SetModified(false);
    r.SetCheckOverwrite(false);
    return record;
}

// A copy of the fixture pair in folder, under the given names.
QString CopyPair(const TempFolder& folder, const QString& kdfName, const QString& difName)
{
    // Copied as it is, so its KDFFILENAME line still names the path of the golden file and not the
    // one in this folder.
    folder.Write(difName, ReadFixture(QStringLiteral("kdf/A12.DIF")));
    return folder.Write(kdfName, ReadFixture(QStringLiteral("kdf/A12.KDF")));
}

std::unique_ptr<TSpirometryRecordContainer> Read(const QString& path, IProcessUserMessage* messages)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    record->Editable().SetFilename(path);
    // Takes no path and reads the file named in the line before. An exception passes on to the
    // caller, and the record is then lost.
    record->Editable().ReadFromKDF(messages);
    return record;
}

// The golden companion with its KDFFILENAME line naming path.
QByteArray GoldenDIF(const QString& path)
{
    QByteArray golden = ReadFixture(QStringLiteral("kdf/A12.DIF"));
    // The companion stores the path of its item file, which differs with each temporary folder, so
    // this line is adapted before bytes are compared. The path has to consist of Latin-1
    // characters, as toLatin1() cannot represent others.
    golden.replace("KDFFILENAME:C:\\Records\\A12.KDF", "KDFFILENAME:" + path.toLatin1());
    return golden;
}

// An item file "R.KDF" (or the given name) and, unless dif is null, its
// companion "R.DIF" in a folder of their own.
struct TPair
{
    TempFolder folder;
    QString path;

    TPair(const QByteArray& items, const QByteArray& dif, const QString& name = QStringLiteral("R.KDF"))
    {
        path = folder.Write(name, items);
        // Null and empty differ here: a default QByteArray writes no companion, whereas an empty
        // literal would write an empty one.
        if (!dif.isNull())
            folder.Write(QStringLiteral("R.DIF"), dif);
    }
};

const QByteArray ItemHeader = "05 03 2019 06 03 2019 R1              0 0 Sam Fox\r\n";
// Date, time and kind code, then the values: a wake-up marker at index 0 and readings at 1 and 2.
// Tests that need an item which exists but is not a reading use index 0.
const QByteArray ThreeItems = "05 03 2019 07 00 00 01 \r\n"
                              "05 03 2019 08 00 00 05  450.00000\r\n"
                              "06 03 2019 08 00 00 05  440.00000\r\n";

} // namespace

TEST(SpirometryRecordKDF, FixturePairReadsIntoTheRecordBuiltInCode)
{
    TempFolder folder;
    const QString path = CopyPair(folder, QStringLiteral("A12.KDF"), QStringLiteral("A12.DIF"));
    TRecordingUserMessages messages;
    const auto read = Read(path, &messages);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    const TSpirometryRecordReadOnly& r = read->Locked();
    EXPECT_TRUE(r.EqualTo(FixtureRecord(path)->Locked()));
    EXPECT_FALSE(r.Modified());
    EXPECT_FALSE(r.CheckOverwrite());
    EXPECT_FALSE(r.IsReadOnly());
    EXPECT_EQ(r.Demographic().DIFFileVersion(), 2);
    EXPECT_EQ(r.Demographic().Age(), 50);
    // FixtureRecord adds two comments, but this view counts only one of them.
    EXPECT_EQ(r.Comments().Count(), 1);
    EXPECT_EQ(r.Timeline().getReadingReadOnly(3).Status(), rcsSuspect);
}

TEST(SpirometryRecordKDF, CompanionIsFoundWhateverItsCaseAndLineEnds)
{
    const struct
    {
        const char* kdf;
        const char* dif;
        bool lineFeeds;
    } cases[] = {{"a12.kdf", "A12.Dif", false}, {"A12.Kdf", "a12.dif", true}};
    for (const auto& c : cases) {
        TempFolder folder;
        QByteArray items = ReadFixture(QStringLiteral("kdf/A12.KDF"));
        QByteArray dif = ReadFixture(QStringLiteral("kdf/A12.DIF"));
        if (c.lineFeeds) {
            items.replace("\r\n", "\n");
            dif.replace("\r\n", "\n");
        }
        // The two names differ in case, so a lookup by one fixed spelling would miss the companion
        // where the file system tells upper from lower case.
        folder.Write(QLatin1String(c.dif), dif);
        const QString path = folder.Write(QLatin1String(c.kdf), items);
        TRecordingUserMessages messages;
        const auto read = Read(path, &messages);
        EXPECT_TRUE(messages.Texts().isEmpty()) << c.kdf;
        // A KDF name keeps its own spelling.
        EXPECT_EQ(read->Locked().Filename(), path);
        EXPECT_TRUE(read->Locked().EqualTo(FixtureRecord(path)->Locked())) << c.kdf;
    }
}

TEST(SpirometryRecordKDF, WritesTheGoldenPairAndOverwritesTheCompanionInPlace)
{
    const ScopedLocale comma(CommaDecimalLocale); // numbers must not follow the locale, when it can be set
    TempFolder folder;
    const QString path = CopyPair(folder, QStringLiteral("A12.KDF"), QStringLiteral("A12.DIF"));
    const auto record = FixtureRecord(path);
    // The fixture record is not marked as modified, yet this call writes both files and returns
    // true: it does not skip an unchanged record.
    EXPECT_TRUE(record->Saveable().SaveToKDFNoOverwriteCheck());
    EXPECT_EQ(FileBytes(path), ReadFixture(QStringLiteral("kdf/A12.KDF")));
    EXPECT_EQ(FileBytes(folder.File(QStringLiteral("A12.DIF"))), GoldenDIF(path));
    // The companion that was there is overwritten under its upper-case name. A second one,
    // A12.dif, next to it would show up in this list.
    EXPECT_EQ(FolderFiles(folder), QStringList({"A12.DIF", "A12.KDF"}));
    EXPECT_FALSE(record->Locked().Modified());

    // Read and write again: the same bytes.
    const auto again = Read(path, nullptr);
    again->Saveable().SaveToKDFNoOverwriteCheck();
    EXPECT_EQ(FileBytes(path), ReadFixture(QStringLiteral("kdf/A12.KDF")));
    EXPECT_EQ(FileBytes(folder.File(QStringLiteral("A12.DIF"))), GoldenDIF(path));
}

TEST(SpirometryRecordKDF, NewCompanionIsLowerCaseAndMissingFoldersAreMade)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("new/sub/A12.KDF"));
    const auto record = FixtureRecord(path);
    record->Saveable().SaveToKDFNoOverwriteCheck();
    EXPECT_EQ(FileBytes(path), ReadFixture(QStringLiteral("kdf/A12.KDF")));
    // With no companion to reuse, the new one gets a lower-case extension even though the item
    // file has an upper-case one.
    EXPECT_EQ(FileBytes(folder.File(QStringLiteral("new/sub/A12.dif"))), GoldenDIF(path));
}

TEST(SpirometryRecordKDF, EmptyRecordWritesTheDatesOfDayZero)
{
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.File(QStringLiteral("E.KDF")));
    record.Saveable().SaveToKDFNoOverwriteCheck();
    // Without items both dates are day zero of TDateTime, 30 December 1899, and the header is the
    // only line. The missing id is filled with blanks, so the numbers after it keep their column.
    EXPECT_EQ(
        FileBytes(folder.File(QStringLiteral("E.KDF"))), "30 12 1899 30 12 1899                   0 0 \r\n");
}

TEST(SpirometryRecordKDF, KD1WithLineFeedsAndNoCompanion)
{
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("B7.KD1"), ReadFixture(QStringLiteral("kdf/B7.KD1")));
    TRecordingUserMessages messages;
    const auto read = Read(path, &messages);
    const TSpirometryRecordReadOnly& r = read->Locked();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(r.Demographic().MeterType(), omOtherLinear);
    // Reading a KD1 file gives the record the matching KDF name, so a later save goes to B7.KDF.
    EXPECT_EQ(r.Filename(), folder.File(QStringLiteral("B7.KDF")));
    EXPECT_EQ(r.Demographic().DIFFileVersion(), 0);
    EXPECT_EQ(r.Demographic().ID(), "B7");
    ASSERT_EQ(r.Timeline().Count(), 2);
    EXPECT_EQ(r.Timeline().getReadingReadOnly(0).getValue(ortPEF), 420);
    EXPECT_EQ(r.Timeline().getReadingReadOnly(1).getValue(ortPEF), 410);
    const TWorkExposureListReadOnly& exposures = r.Demographic().StoredInterpretation().WorkExposures();
    // One exposure is there even without a companion, so a start of work with index 0 has
    // something to refer to.
    ASSERT_EQ(exposures.Count(), 1);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(0).Description(), UnknownExposureText);
}

// C3.KD1 names its patient "Eve", two NULs, " Rose", a unit separator
// (0x1F), " Day". No file carries a control character at the end of a name:
// the item file joins trimmed names and the companion reads its names
// trimmed. Every name is read trimmed, so what loads saves and reads back
// the same.
TEST(SpirometryRecordKDF, KD1NamesWithControlCharactersReadBackTheSame)
{
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("C3.KD1"), ReadFixture(QStringLiteral("kdf/C3.KD1")));
    const auto read = Read(path, nullptr);
    const TDemographicReadOnly& header = read->Locked().Demographic();
    EXPECT_EQ(header.FirstName(), "Eve");
    EXPECT_EQ(header.MiddleNames(), "Rose");
    EXPECT_EQ(header.FamilyName(), "Day");

    // The name changed to C3.KDF on reading, so this save makes a new pair next to the KD1 file,
    // with a lower-case companion.
    ASSERT_TRUE(read->Saveable().SaveToKDFNoOverwriteCheck());
    const QString saved = folder.File(QStringLiteral("C3.KDF"));
    const QString companion = folder.File(QStringLiteral("C3.dif"));
    const QByteArray items = FileBytes(saved);
    const QByteArray dif = FileBytes(companion);
    // The item file holds the name as one text joined by single blanks, the companion as three
    // fields. The reading line carries ten values, 420 for the PEF and zeros for the other nine.
    EXPECT_EQ(items,
        "01 02 2001 01 02 2001 C3              420 0 Eve Rose Day\r\n"
        "01 02 2001 08 00 00 05  420.00000  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000"
        "  0.00000  0.00000  0.00000\r\n");
    EXPECT_TRUE(dif.contains("\r\nFIRSTNAME:Eve\r\nMIDDLENAMES:Rose\r\nFAMILYNAME:Day\r\n"));

    const auto back = Read(saved, nullptr);
    EXPECT_TRUE(back->Locked().EqualTo(read->Locked()));
    ASSERT_TRUE(back->Saveable().SaveToKDFNoOverwriteCheck());
    // Saving what was just read back gives the same bytes, so a second round changes nothing
    // further.
    EXPECT_EQ(FileBytes(saved), items);
    EXPECT_EQ(FileBytes(companion), dif);
}

TEST(SpirometryRecordKDF, ItemFileLinesThatDoNotRead)
{
    TPair pair(ItemHeader
            + "\r\n"
              "31 02 2001 08 00 00 05  400.00000\r\n"
              "stray text\r\n"
              "05 13 2019 09 00 00 01 \r\n"
              "05 03 2019 09 00 00 05  4x0.00000\r\n"
              "05 03 2019 09 30 00 00 \r\n"
              "06 03 2019 10 00 00 05  410.00000\r\n",
        QByteArray());
    TRecordingUserMessages messages;
    const auto read = Read(pair.path, &messages);
    // Only the blank line passes without a word; a damaged reading is named
    // by its line before its own message.
    const QString file = QDir::toNativeSeparators(pair.path);
    const QStringList texts = messages.Texts();
    ASSERT_EQ(texts.size(), 5) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Error in %1 at line 6:").arg(file));
    EXPECT_TRUE(texts[1].endsWith(". This occurred while reading an KDF/KD1 record."))
        << texts[1].toStdString();
    EXPECT_EQ(texts.mid(2),
        QStringList({QStringLiteral(
                         "Line 3 of %1 could not be read and was skipped: 31 02 2001 08 00 00 05  400.00000")
                         .arg(file),
            QStringLiteral("Line 4 of %1 could not be read and was skipped: stray text").arg(file),
            QStringLiteral("Line 5 of %1 could not be read and was skipped: 05 13 2019 09 00 00 01 ")
                .arg(file)}));
    // Short lines (a start of work without its exposure, a PEF-only reading)
    // end where their line ends.
    ASSERT_EQ(read->Locked().Timeline().Count(), 2);
    // The line with the damaged value adds no item, so the start of work has index 0 and the
    // reading of the next day index 1.
    EXPECT_EQ(read->Locked().Timeline().getStartWorkReadOnly(0).ExposureIndex(), 0);
    EXPECT_EQ(read->Locked().Timeline().getReadingReadOnly(1).getValue(ortPEF), 410);
}

TEST(SpirometryRecordKDF, ItemCodesAndDatesThatEndTheReading)
{
    const struct
    {
        const char* line;
        const char* raised;
    } cases[] = {
        {"05 03 2019 09 00 00 08 \r\n", "EKDFException: Unknown Event Type 0 in FactoryCreate."},
        {"05 03 2019 09 00 00 09 \r\n", "ERangeError: Range check error"},
        {"05 03 1899 09 00 00 01 \r\n", "Exception: Dates before 1900 are not allowed"},
    };
    for (const auto& c : cases) {
        TPair pair(ItemHeader + "05 03 2019 07 00 00 01 \r\n" + c.line + "05 03 2019 10 00 00 01 \r\n",
            "SPECIAL:\r\nAGE:33\r\nENDSPECIAL:\r\n");
        TSpirometryRecordContainer record;
        record.Editable().SetFilename(pair.path);
        // Unlike a line that cannot be read, one whose date and code are readable but not allowed
        // raises out of ReadFromKDF. The wake-up before it stays and the item after it is not
        // read. The companion would be read after the items, so its age of 33 does not arrive.
        EXPECT_EQ(ErrorOf([&] { record.Editable().ReadFromKDF(nullptr); }), QLatin1String(c.raised))
            << c.line;
        EXPECT_EQ(record.Locked().Timeline().Count(), 1) << c.line;
        EXPECT_EQ(record.Locked().Demographic().Age(), 0) << "the companion is not read";
    }
}

TEST(SpirometryRecordKDF, MissingItemFileRaisesAndChangesNothing)
{
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.File(QStringLiteral("none.KDF")));
    // The item file is required. A missing companion is no error, as the KD1 tests show.
    EXPECT_THROW(record.Editable().ReadFromKDF(nullptr), EInOutError);
    EXPECT_EQ(record.Locked().Timeline().Count(), 0);
}

TEST(SpirometryRecordKDF, CompanionErrorsAreReportedAndReadingGoesOn)
{
    const QString unknown =
        QStringLiteral("Unknown error when reading day data from .DIF file. Error reported was: ");
    const struct
    {
        const char* what;
        QByteArray dif;
        QStringList messages; // "{dif}" stands for the companion's path
        // Expected length of the exposure list: one entry if the companion names none, otherwise
        // as many as it names.
        int exposures;
    } cases[] = {
        {"first line with a trailing blank",
            "SPECIAL: \r\nAGE:33\r\nWORKEXPOSURE:Yes Bakery\r\nENDSPECIAL:\r\n", {}, 1},
        {"unknown race", "SPECIAL:\r\nWORKEXPOSURE:Yes Bakery\r\nRACE:Martian\r\nAGE:33\r\nENDSPECIAL:\r\n",
            {"Error in {dif} at line 3:", unknown + "Cannot convert to an Tarvo Race type: Martian"}, 1},
        {"race before any exposure", "SPECIAL:\r\nRACE:Martian\r\nWORKEXPOSURE:Yes Bakery\r\n",
            {"Error in {dif} at line 2:", unknown + "Cannot convert to an Tarvo Race type: Martian"}, 1},
        {"single letter for a Yes/No word", "SPECIAL:\r\nDOBENTERED:Y\r\n",
            {"Error in {dif} at line 2:", unknown + "\"Yes\" or \"No\" expected, \"Y\" found"}, 1},
        {"blow data on an event",
            "SPECIAL:\r\nENDSPECIAL:\r\nBLOWDATA:\r\nBLOWDATAINDEX:0\r\nBLOW:\r\nBDPEF:450\r\nENDBLOW:\r\n"
            "ENDBLOWDATA:\r\nBLOWDATA:\r\nBLOWDATAINDEX:9\r\nENDBLOWDATA:\r\n",
            {"Blow Data in DIF without corresponding reading: 0",
                "Blow Data in DIF without corresponding reading: 9"},
            1},
        {"reading comment on an event",
            "SPECIAL:\r\nENDSPECIAL:\r\nRECORDCOMMENT:\r\nINDEX:0\r\nCOMMENTS:x\r\n:ENDCOMMENTS:\r\n"
            "ENDRECORDCOMMENT:\r\n",
            {"Invalid record status / comment in DIF file"}, 1},
        {"day outside the timeline",
            "SPECIAL:\r\nENDSPECIAL:\r\nRECORD:\r\nDATE:07\\03\\2019\r\nEXCLUDED:Yes\r\nENDRECORD:\r\n",
            {"Invalid day information in DIF file"}, 1},
        {"two exposures", "SPECIAL:\r\nWORKEXPOSURE:Yes Bakery\r\nWORKEXPOSURE:No Office\r\nENDSPECIAL:\r\n",
            {}, 2},
    };
    for (const auto& c : cases) {
        // The items cover 5 and 6 March and start with a wake-up. So index 0 exists but is no
        // reading, index 9 does not exist, and 7 March lies outside the timeline. The two blow
        // data sections give the same kind of message, and the second of them shows that a refused
        // section does not stop the reading.
        TPair pair(ItemHeader + ThreeItems, c.dif);
        TRecordingUserMessages messages;
        const auto read = Read(pair.path, &messages);
        QStringList expected = c.messages;
        expected.replaceInStrings(
            QStringLiteral("{dif}"), QDir::toNativeSeparators(pair.folder.File(QStringLiteral("R.DIF"))));
        EXPECT_EQ(messages.Texts(), expected) << c.what;
        const TSpirometryRecordReadOnly& r = read->Locked();
        EXPECT_EQ(r.Timeline().Count(), 3) << c.what;
        EXPECT_EQ(r.Demographic().StoredInterpretation().WorkExposures().Count(), c.exposures) << c.what;
        EXPECT_FALSE(r.Modified()) << c.what;
    }
}

TEST(SpirometryRecordKDF, StartWorkOutsideTheExposuresIsReset)
{
    // The start of work asks for exposure 3, while the companion fails at its race line and names
    // no exposure. The index is checked even so, and the reset is the last of the four messages.
    TPair pair(ItemHeader + "05 03 2019 08 00 00 00 3\r\n", "SPECIAL:\r\nRACE:Martian\r\n");
    TRecordingUserMessages messages;
    const auto read = Read(pair.path, &messages);
    EXPECT_EQ(messages.Texts().size(), 4) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(messages.Texts().value(3),
        "Invalid work exposure found in file for work period starting at 05/03/2019. Work Exposure reset to "
        "Unknown Exposure.");
    // Index 0 can be used for the reset because an exposure list without named entries still holds
    // one.
    EXPECT_EQ(read->Locked().Timeline().getStartWorkReadOnly(0).ExposureIndex(), 0);
}

TEST(SpirometryRecordKDF, ReadingCommentsAndLegacySections)
{
    // INDEX is a position in the timeline: 1 and 2 are the two readings. The second comment
    // section uses bare line feeds inside a file with CR LF line ends and closes its text on the
    // same line; it has to read like the first.
    TPair pair(ItemHeader + ThreeItems,
        "SPECIAL:\r\n"
        "OPINION:Looks occupational:\r\n"
        "OPINION:   :\r\n"
        "ENDSPECIAL:\r\n"
        "RECORDCOMMENT:\r\nSTATUS:7\r\nINDEX:1\r\nUSERNAME:  Dr Who \r\nCOMMENTS:first\r\n second \r\n"
        ":ENDCOMMENTS:\r\nENDRECORDCOMMENT:\r\n"
        "RECORDCOMMENT:\nSTATUS:x\nINDEX:2\nCOMMENTS:third:ENDCOMMENTS:\nENDRECORDCOMMENT:\n"
        "RECORD:\r\nDATE:06\\03\\2019\r\nEXCLUDED:yes\r\nCOMMENTS:Patient on holiday:ENDCOMMENTS:\r\n"
        "ENDRECORD:\r\n"
        "RECORD:\r\nDATE:05\\03\\2019\r\nEXCLUDED:No\r\nENDRECORD:\r\n");
    TRecordingUserMessages messages;
    const auto read = Read(pair.path, &messages);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    const TSpirometryRecordReadOnly& r = read->Locked();

    const TSpirometryReadingReadOnly& first = r.Timeline().getReadingReadOnly(1);
    // A status of 7 is out of range and falls back to unassigned without a message.
    EXPECT_EQ(first.Status(), rcsUnassigned);
    EXPECT_EQ(first.UserName(), "Dr Who");
    // Each line of the text is trimmed and the break before the end mark is dropped, while the
    // break between the two lines stays.
    EXPECT_EQ(first.Comment(), "first\r\nsecond");
    EXPECT_EQ(r.Timeline().getReadingReadOnly(2).Comment(), "third");

    // The second OPINION line holds only blanks and adds nothing. The colon that closes the first
    // is not part of its text, and as the line carries neither score nor user, both stay unset.
    ASSERT_EQ(r.AllOpinions().Count(), 1);
    EXPECT_EQ(r.AllOpinions().getOpinionReadOnly(0).Opinion(), "Looks occupational");
    EXPECT_EQ(r.AllOpinions().getOpinionReadOnly(0).ExpertScore(), esNone);
    EXPECT_EQ(r.AllOpinions().getOpinionReadOnly(0).UserName(), QString());

    // The day comment, then the exclusion of the second day.
    ASSERT_EQ(r.AllComments().Count(), 2);
    // One RECORD section can give two entries. That of 6 March has a text and an exclusion, so it
    // gives both; that of 5 March has neither and gives none. A lower-case yes is accepted for the
    // exclusion.
    const TTarvoCommentReadOnly& holiday = r.AllComments().getCommentReadOnly(0);
    EXPECT_EQ(holiday.Comment(), "Patient on holiday");
    EXPECT_EQ(holiday.StartDate(), EncodeDate(2019, 3, 6));
    EXPECT_EQ(holiday.EndDate(), EncodeDate(2019, 3, 7));
    EXPECT_FALSE(holiday.ExcludeReadings());
    const TTarvoCommentReadOnly& excluded = r.AllComments().getCommentReadOnly(1);
    EXPECT_EQ(excluded.StartDate(), EncodeDate(2019, 3, 6));
    // The exclusion ends at the last second of its day, whereas the comment above runs to the
    // following midnight.
    EXPECT_EQ(excluded.EndDate(), EncodeDateTime(2019, 3, 6, 23, 59, 59, 0));
    EXPECT_TRUE(excluded.ExcludeReadings());
    EXPECT_EQ(excluded.Comment(), QString());
    EXPECT_EQ(excluded.UserName(), QString());
}

TEST(SpirometryRecordKDF, NewerVersionOpensReadOnlyAndIsNeverSaved)
{
    // The fixture pair reads as version 2, so 3 is one higher than the version it uses.
    TPair pair(ItemHeader + ThreeItems, "SPECIAL:\r\nVERSION:3\r\nENDSPECIAL:\r\n");
    TRecordingUserMessages messages;
    const auto read = Read(pair.path, &messages);
    EXPECT_EQ(messages.Texts(), QStringList({NewerFileVersionReadOnlyMessage}));
    EXPECT_TRUE(read->Locked().IsReadOnly());
    EXPECT_EQ(ErrorOf([&] { read->Editable(); }), "Exception: This record is read only.");

    // Made editable, its save is still refused before either file is touched.
    TSpirometryRecordContainer copy;
    // The copy takes over the version number along with the data, so it can be edited but its save
    // is still refused.
    copy.Editable().Copy(read->Locked(), true);
    copy.Editable().SetFilename(pair.folder.File(QStringLiteral("S.KDF")));
    copy.Editable().SetModified(true);
    EXPECT_EQ(ErrorOf([&] { copy.Saveable().SaveToKDFNoOverwriteCheck(); }),
        "Exception: This file is from a newer version of Tarvo and may only be saved by a version of Tarvo "
        "that "
        "supports DIF version 3 or higher.");
    EXPECT_EQ(FolderFiles(pair.folder), QStringList({"R.DIF", "R.KDF"}));
    // A refused save must not clear this flag, or the unsaved changes would pass for saved ones.
    EXPECT_TRUE(copy.Locked().Modified());
}

TEST(SpirometryRecordKDF, CustomItemsAreRefusedBeforeAnyFileIsTouched)
{
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("C.KDF"), "old items\r\n");
    folder.Write(QStringLiteral("C.DIF"), "old companion\r\n");
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().AddEvent(At(5, 7), oeWakeUp);
    // Comes after a wake-up that could be written, so a save that met the custom item only while
    // writing could already have touched the old file.
    record.Editable().Timeline().AddCustom(At(5, 8), 0, 1);
    EXPECT_EQ(ErrorOf([&] { record.Saveable().SaveToKDFNoOverwriteCheck(); }),
        "EKDFException: Custom data cannot be saved in a KDF file.");
    EXPECT_EQ(FileBytes(path), "old items\r\n");
    EXPECT_EQ(FileBytes(folder.File(QStringLiteral("C.DIF"))), "old companion\r\n");
    // No additional file is left by the refused save either.
    EXPECT_EQ(FolderFiles(folder), QStringList({"C.DIF", "C.KDF"}));
    EXPECT_TRUE(record.Locked().Modified());
}

TEST(SpirometryRecordKDF, FailedSaveKeepsThePreviousPair)
{
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("F.KDF"), "old items\r\n");
    // A folder where the companion should go: it cannot be written.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("F.dif")));
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().AddEvent(At(5, 7), oeWakeUp);
    // There is no companion yet, so the save aims at the lower-case name and meets the folder. The
    // item file alone could be written, but it keeps its old bytes: a new item file must not end
    // up on disk without its companion.
    EXPECT_THROW(record.Saveable().SaveToKDFNoOverwriteCheck(), EInOutError);
    EXPECT_EQ(FileBytes(path), "old items\r\n");
    EXPECT_TRUE(record.Locked().Modified());
}
