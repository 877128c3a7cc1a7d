// Merging another personal-details file into the user's own.

#include "server/PersonalDetailsImport.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsHash.h"
#include "tests/server/PersonalDetailsFixture.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Checks that a colleague's file is merged into the user's own in two steps. Read compares the
// files and lists the patients and records that differ; Import then takes new entries, together
// with those conflicts whose ids are passed in, and rewrites the user's file. The tests write both
// files from entries made here, run the two steps on one import object and read the result back.
// Conflicts are taken only on request, damaged entries not at all, and a failure at either step
// must leave the user's file byte for byte as it was.
TInternetPersonalDetails* Entry(int32_t record, int32_t patient, const QString& family, TDateTime end)
{
    auto* details = new TInternetPersonalDetails();
    details->InternetRecordId = record;
    details->InternetPatientId = patient;
    details->PatientId = QStringLiteral("P%1").arg(patient);
    details->FirstName = QStringLiteral("Sam");
    details->FamilyName = family;
    details->workplace = QStringLiteral("Mill");
    details->DOB = EncodeDate(1970, 1, 1);
    details->StartDate = EncodeDate(2024, 1, 1);
    details->EndDate = end;
    return details;
}

// Hands the entries to a list that is set to free them, so callers must not use their pointers
// afterwards. An existing file is replaced. A failed ASSERT leaves only this function, not the
// test that called it.
void Write(const QString& fileName, const std::vector<TInternetPersonalDetails*>& entries)
{
    TInternetPersonalDetailsList list;
    list.SetFreeObjects(true);
    for (TInternetPersonalDetails* entry : entries)
        list.Add(entry);
    ASSERT_TRUE(
        SavePersonalDetailsListToFile(list, fileName, nullptr, QString(), QString(), QString(), QString()));
}

// The user's file: patient 1 "Smith" with record 101 ending 1 February 2024.
class PersonalDetailsImportTest : public ::testing::Test
{
protected:
    // Runs anew for each test, after the members below have been set up, so the settings and the
    // path are ready when the user's file is written.
    PersonalDetailsImportTest()
    {
        Write(f.KpdFile, {Entry(101, 1, QStringLiteral("Smith"), EncodeDate(2024, 2, 1))});
    }

    // The file to import: patient 1 now "Smyth" and record 101 ending 1 March
    // (both conflicts), and patient 2 with record 102, new to the user's file.
    void WriteConflictingFile()
    {
        Write(Imported,
            {Entry(101, 1, QStringLiteral("Smyth"), EncodeDate(2024, 3, 1)),
                Entry(102, 2, QStringLiteral("Brown"), EncodeDate(2023, 6, 1))});
    }

    // Takes the ids from the user's side of each conflict; the flag chooses between record and
    // patient ids. A set drops repeats, so the number of conflicts has to be checked separately.
    static std::set<int32_t> Ids(
        const std::vector<TPersonalDetailsImport::TConflict>& conflicts, bool records)
    {
        std::set<int32_t> ids;
        for (const auto& conflict : conflicts)
            ids.insert(records ? conflict.Current->InternetRecordId : conflict.Current->InternetPatientId);
        return ids;
    }

public:
    // Must be declared before Imported, whose path is made from this member's folder: members are
    // set up in the order of their declaration.
    PersonalDetailsFixture f;
    const QString Imported = f.Folder.File(QStringLiteral("colleague.kpd"));
    // Carries what Read found over to Import, so the two must be called in that order on the same
    // object.
    TPersonalDetailsImport Import;
};

} // namespace

TEST_F(PersonalDetailsImportTest, TakesNewEntriesAlwaysAndConflictsOnlyWhenTicked)
{
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        // Puts the user's file back as it was. The first pass has merged patient 2 and record 102
        // into it, and on the second they would no longer be new.
        Write(f.KpdFile, {Entry(101, 1, QStringLiteral("Smith"), EncodeDate(2024, 2, 1))});
        WriteConflictingFile();
        const QString hashBefore = KpdText(OpenPersonalDetailsXml(f.KpdFile, nullptr)->Root().child("hash"));

        // The same object is used for both passes, so Read must drop the earlier results. If they
        // piled up, the second pass would count 1 + 2 = 3 patients instead of 2.
        ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &f.Messages));
        // Only ids found in both files with different contents are conflicts; record 102 and
        // patient 2 are new and so are not listed.
        EXPECT_EQ(Ids(Import.RecordConflicts(), true), std::set<int32_t>{101});
        EXPECT_EQ(Ids(Import.PatientConflicts(), false), std::set<int32_t>{1});
        ASSERT_EQ(Import.PatientConflicts().size(), 1U);
        EXPECT_EQ(Import.PatientConflicts()[0].Imported->FamilyName, QStringLiteral("Smyth"));
        EXPECT_EQ(Import.PatientConflicts()[0].Current->FamilyName, QStringLiteral("Smith"));

        // The ids of the conflicts for which the imported side is to win. Left empty, the user's
        // own versions stay.
        const std::set<int32_t> records = ticked ? std::set<int32_t>{101} : std::set<int32_t>{};
        const std::set<int32_t> patients = ticked ? std::set<int32_t>{1} : std::set<int32_t>{};
        ASSERT_TRUE(Import.Import(f.KpdFile, records, patients, &f.Messages));
        EXPECT_TRUE(f.Messages.Messages().empty());
        // The new patient 2 and record 102 are counted in both passes; ticking adds patient 1 and
        // record 101, which makes 2 of each.
        EXPECT_EQ(Import.PatientsImported().Count(), ticked ? 2 : 1);
        EXPECT_EQ(Import.RecordsImported().Count(), ticked ? 2 : 1);

        const auto document = OpenPersonalDetailsXml(f.KpdFile, &f.Messages);
        ASSERT_TRUE(document);
        const QString hash = KpdText(document->Root().child("hash"));
        // The merge changes the contents, so the file's stored hash must equal one worked out
        // afresh and differ from the one before.
        EXPECT_EQ(hash, PersonalDetailsFileHash(*document));
        EXPECT_NE(hash, hashBefore);
        TInternetPersonalDetailsList read;
        read.readRecordsFromXMLRoot(document->Root());
        ASSERT_EQ(read.Count(), 2);
        for (int i = 0; i < read.Count(); ++i) {
            const TInternetPersonalDetails& entry = *read.getByIndex(i);
            EXPECT_TRUE(entry.RecordHashCheck() && entry.PatientHashCheck()) << entry.InternetRecordId;
        }
        const TInternetPersonalDetails& mine = *read.getByIndex(read.indexOfInternetRecordId(101));
        // The name comes from the patient's entry and the end date from the record's, so these two
        // checks show that both kinds of conflict were settled.
        EXPECT_EQ(mine.FamilyName, ticked ? QStringLiteral("Smyth") : QStringLiteral("Smith"));
        EXPECT_EQ(mine.EndDate, ticked ? EncodeDate(2024, 3, 1) : EncodeDate(2024, 2, 1));
        const TInternetPersonalDetails& theirs = *read.getByIndex(read.indexOfInternetRecordId(102));
        EXPECT_EQ(theirs.FamilyName, QStringLiteral("Brown"));
        // The lock file beside the user's file must be gone after the import, so that the next
        // program to open it is not kept out.
        EXPECT_FALSE(QFile::exists(f.KpdFile + QStringLiteral(".lock")));
    }
}

TEST_F(PersonalDetailsImportTest, IdenticalFilesShowNoConflictsAndTakeNothing)
{
    // Equal apart from the read-only marks.
    TInternetPersonalDetails* same = Entry(101, 1, QStringLiteral("Smith"), EncodeDate(2024, 2, 1));
    same->ReadOnlyPatient = true;
    same->ReadOnlyRecord = true;
    Write(Imported, {same});
    const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);

    ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &f.Messages));
    EXPECT_TRUE(Import.RecordConflicts().empty());
    EXPECT_TRUE(Import.PatientConflicts().empty());
    // Ticking 101 and 1 has no effect, as neither is a conflict. Finding nothing to import counts
    // as success: the user gets a message and the file keeps its bytes.
    ASSERT_TRUE(Import.Import(f.KpdFile, {101}, {1}, &f.Messages));
    EXPECT_EQ(f.Messages.Texts(), QStringList{"Nothing found to import from this patient details file"});
    EXPECT_EQ(PersonalDetailsFixture::Bytes(f.KpdFile), before);
}

TEST_F(PersonalDetailsImportTest, ATakenConflictStaysReadOnlyOnlyWhenBothSidesWere)
{
    struct TCase
    {
        bool importedReadOnly;
        bool currentReadOnly;
        bool expected;
    };
    // The result is the logical AND of the two marks: true with false gives false whichever side
    // is marked, and only true with true stays read-only.
    for (const TCase c : {TCase{true, false, false}, TCase{false, true, false}, TCase{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.importedReadOnly << c.currentReadOnly);
        TInternetPersonalDetails* current = Entry(101, 1, QStringLiteral("Smith"), EncodeDate(2024, 2, 1));
        current->ReadOnlyPatient = current->ReadOnlyRecord = c.currentReadOnly;
        Write(f.KpdFile, {current});
        TInternetPersonalDetails* imported = Entry(101, 1, QStringLiteral("Smyth"), EncodeDate(2024, 3, 1));
        imported->ReadOnlyPatient = imported->ReadOnlyRecord = c.importedReadOnly;
        Write(Imported, {imported});

        ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &f.Messages));
        ASSERT_TRUE(Import.Import(f.KpdFile, {101}, {1}, &f.Messages));
        // No path is passed: this reads the file named in the program options, which the fixture
        // has pointed at KpdFile.
        const auto records = LoadPersonalDetailsRecords(&f.Messages);
        ASSERT_TRUE(records && records->Count() == 1);
        EXPECT_EQ(records->getByIndex(0)->FamilyName, QStringLiteral("Smyth"));
        EXPECT_EQ(records->getByIndex(0)->ReadOnlyPatient, c.expected);
        EXPECT_EQ(records->getByIndex(0)->ReadOnlyRecord, c.expected);
    }
}

TEST_F(PersonalDetailsImportTest, ShorterNamesLeaveAFileThatReadsBackCleanly)
{
    // A name of 60 characters is replaced by one of 2, so the new file is shorter. If the old one
    // were overwritten without being cut off, its tail would be left behind the closing tag.
    Write(f.KpdFile, {Entry(101, 1, QString(60, u'x'), EncodeDate(2024, 2, 1))});
    Write(Imported, {Entry(101, 1, QStringLiteral("Li"), EncodeDate(2024, 2, 1))});
    ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &f.Messages));
    // Only the patient is ticked, because the two records are identical and give no conflict.
    ASSERT_TRUE(Import.Import(f.KpdFile, {}, {1}, &f.Messages));

    const QByteArray bytes = PersonalDetailsFixture::Bytes(f.KpdFile);
    EXPECT_TRUE(bytes.endsWith("</personaldetails>\n"));
    EXPECT_EQ(bytes.count("<personaldetails>"), 1);
    const auto patients = LoadPersonalDetailsPatients(&f.Messages);
    ASSERT_TRUE(patients && patients->Count() == 1);
    EXPECT_EQ(patients->getByIndex(0)->FamilyName, QStringLiteral("Li"));
    EXPECT_TRUE(patients->getByIndex(0)->PatientHashCheck());
    EXPECT_TRUE(f.Messages.Messages().empty());
}

TEST_F(PersonalDetailsImportTest, ATamperedImportedRecordIsNeverTaken)
{
    WriteConflictingFile();
    QByteArray bytes = PersonalDetailsFixture::Bytes(Imported);
    const qsizetype at = bytes.indexOf("<record internetrecordid=\"102\">");
    ASSERT_GE(at, 0);
    // The search starts at record 102, so it finds that record's hash and not the one for 101.
    // Adding 6 skips "<hash>" itself and lands on the first digit.
    const qsizetype hash = bytes.indexOf("<hash>", at) + 6;
    // Swaps in a digit that is sure to differ and keeps the hash well formed, so the check fails
    // on its value and not on its shape.
    bytes[hash] = bytes[hash] == '0' ? '1' : '0';
    f.Folder.Write(QStringLiteral("colleague.kpd"), bytes);

    ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &f.Messages));
    // Nothing needs ticking: record 102 is new and would be taken without asking if its hash were
    // right.
    ASSERT_TRUE(Import.Import(f.KpdFile, {}, {}, &f.Messages));
    const auto records = LoadPersonalDetailsRecords(&f.Messages);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->indexOfInternetRecordId(102), -1);
    EXPECT_EQ(Import.PatientsImported().Count(), 1); // patient 2's own entry is sound
}

TEST_F(PersonalDetailsImportTest, AFileThatCannotBeUsedStopsTheImportAndChangesNothing)
{
    struct TCase
    {
        const char* name;
        // Gets the test object as a reference to the base class, through which protected members
        // cannot be reached; that is why f and Imported are public.
        std::function<void(PersonalDetailsImportTest&)> prepare;
        // Tells at which step the failure must show: in Read itself, or only in Import after a
        // Read that succeeded.
        bool readFails;
        // The one message: a message-and-link box, or the sink's caption.
        QString box;
        QString caption;
    };
    const std::vector<TCase> cases{
        {"newer file to import",
            [](PersonalDetailsImportTest& t) {
                QByteArray bytes = PersonalDetailsFixture::Bytes(t.Imported);
                // Version 2 is what this program writes, so 3 stands for a file from a later one,
                // which must be refused and not read in part.
                bytes.replace("<version>2</version>", "<version>3</version>");
                t.f.Folder.Write(QStringLiteral("colleague.kpd"), bytes);
            },
            true, {}, QStringLiteral("Please upgrade Tarvo")},
        {"file to import missing", [](PersonalDetailsImportTest& t) { QFile::remove(t.Imported); }, true, {},
            QStringLiteral("Cannot open patient details file")},
        {"user's file spoilt after reading", [](PersonalDetailsImportTest&) {}, false, {},
            QStringLiteral("Could not open the patient details")},
        {"user's file in use", [](PersonalDetailsImportTest&) {}, false,
            QStringLiteral(
                "Failed to import patient details as the patient details file could not be opened, "
                "message returned: the file is in use by another Tarvo"),
            {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write(f.KpdFile, {Entry(101, 1, QStringLiteral("Smith"), EncodeDate(2024, 2, 1))});
        WriteConflictingFile();
        // A new sink for each case, so that the check for exactly one message does not count those
        // of earlier cases.
        TRecordingUserMessages messages;
        QStringList boxes;
        const TScopedServerMessageAndUrlHandler box(
            [&](const QString& caption, const QString& text, const QString&) { boxes << caption << text; });
        c.prepare(*this);
        // Made in every case but locked only in the last. Its destructor lets go of the lock at
        // the end of the pass.
        QLockFile other(f.KpdFile + QStringLiteral(".lock"));
        // These cases need a good Read first; only then is the user's file cut short or locked, so
        // the trouble meets Import alone.
        if (!c.readFails) {
            ASSERT_TRUE(Import.Read(Imported, f.KpdFile, &messages));
            if (c.box.isEmpty())
                f.Folder.Write(QStringLiteral("patients.kpd"), "<personaldet");
            else
                ASSERT_TRUE(other.tryLock(0));
        }
        // Taken after the file has been spoilt, so even the broken contents must still be there
        // afterwards and not be replaced by a new file.
        const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);

        if (c.readFails)
            EXPECT_FALSE(Import.Read(Imported, f.KpdFile, &messages));
        else
            EXPECT_FALSE(Import.Import(f.KpdFile, {101}, {1}, &messages));
        EXPECT_EQ(PersonalDetailsFixture::Bytes(f.KpdFile), before);
        // Each failure is reported in one place only: a file in use through the box, the other
        // failures through the message sink.
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            ASSERT_EQ(messages.Messages().size(), 1U);
            EXPECT_EQ(messages.Messages()[0].caption, c.caption);
        } else {
            EXPECT_EQ(boxes, (QStringList{QStringLiteral("Cannot import patient details"), c.box}));
            EXPECT_TRUE(messages.Messages().empty());
        }
    }
}
