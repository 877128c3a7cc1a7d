// "Save All" over the open records and "Save Local Backups" of the records
// that could not be sent earlier, against the fake record server.

#include "windows/server/SaveAll.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/SecretStore.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/LocalRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "session/FileController.h"
#include "session/RecordSaving.h"
#include "session/SessionDialogs.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/windows/server/BatchRun.h"
#include "windows/server/RecordSave.h"
#include "windows/server/SaveLocalBackups.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs SaveAllOpenRecords and SaveLocalBackupsToInternet against a scripted server and checks the
// rows of the result tree, the closing message box, the requests sent and what is left behind:
// modified flags or backup files. The SaveAll fixture installs the registry of open records, the
// save route and a new-record wizard that cancels; SaveLocalBackups builds on it and adds backups
// on disk. Replies and the hooks of Run must be set before the save call, because the whole batch
// runs inside it.
FakeReply Saved(bool result, int32_t recordId, int32_t patientId, const QByteArray& text = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text), FakeValue::Int(recordId), FakeValue::Int(patientId)});
}

// Save All and the upload of backups both send this request, so one scripted reply serves either
// of them.
const QString SaveMethod = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");

// A record of the server's patient (or -1: one the server does not know yet).
std::unique_ptr<TSpirometryRecordContainer> ServerRecord(
    const char* surname, int32_t recordId, int32_t patientId, bool modified)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    // The ID follows the record id, so 51 gives "A51" and -1 gives "A-1", which keeps the records
    // of one test apart.
    record.Demographic().SetID(QStringLiteral("A%1").arg(recordId));
    record.Demographic().SetFirstName(QStringLiteral("Ann"));
    record.Demographic().SetFamilyName(QString::fromLatin1(surname));
    // Set even when the ids are -1: such a record is meant for the server but has no numbers there
    // yet.
    record.Demographic().SetInInternetDatabase(true);
    record.Demographic().SetInternetRecordID(recordId);
    record.Demographic().SetInternetPatientID(patientId);
    record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
    // The flag is set last, so that it holds what the caller asked for whatever the edits above
    // did to it.
    record.SetModified(modified);
    return container;
}

// Members are built in the order declared and destroyed in reverse. F therefore comes first, as
// the constructor body needs its file path, and Controller stands before Registry, which refers to
// it.
class SaveAll : public ::testing::Test
{
protected:
    // An empty personal-details file, so that saving does not announce a new one.
    SaveAll()
    {
        TInternetPersonalDetailsList none;
        SavePersonalDetailsListToFile(
            none, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
    }

    // Opens the record; answers it as the registry holds it.
    TSpirometryRecordContainer& Open(std::unique_ptr<TSpirometryRecordContainer> record)
    {
        // The reference is taken before the pointer is moved away. The container itself stays
        // where it is on the heap, so the reference holds as long as the list keeps the record.
        TSpirometryRecordContainer& held = *record;
        // Read into a local first: within the call below, the order in which the arguments are
        // evaluated is not fixed, and the pointer may already have been moved from.
        const QString description = record->Locked().Description();
        Controller.DstList().Add(description, std::move(record));
        Controller.NotifyClientsOpenRecordsChanged();
        return held;
    }

    RequestFixture F;
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    // Whoever asks for pop-ups gets the same shared recorder, so a test finds the messages of the
    // whole run in Popups.
    TScopedSessionDialogs Dialogs{TSessionDialogs{.PopupMessages = [this] { return Popups; }}};
    TFileController Controller;
    TScopedFileController Registry{Controller};
    TScopedRecordSaveRoad Road{SaveSpirometryRecordWithServer};
    // Returning false stands for a user who cancels. It is what keeps a modified record with ids
    // of -1 from being sent.
    TScopedNewInternetRecordWizard CancelledWizard{
        [](TSpirometryRecordContainer&, bool, TDateTime&) { return false; }};
    BatchRun Run;
};

} // namespace

// Unmodified records are listed under the successes with a note, yet count in neither number of
// the box: two open records give 0 out of 0, and no request is sent.
TEST_F(SaveAll, NothingModifiedListsEveryRecordAsUnchanged)
{
    const QString adams = Open(ServerRecord("Adams", 51, 318, false)).Locked().Description();
    const QString brown = Open(ServerRecord("Brown", 52, 318, false)).Locked().Description();

    SaveAllOpenRecords();
    // A row is indented by two spaces for each level, so a group has none, a record two and the
    // note under it four.
    EXPECT_EQ(Run.Tree,
        (QStringList{QStringLiteral("Records saved successfully"), QStringLiteral("  ") + adams,
            QStringLiteral("    No changes made since last save"), QStringLiteral("  ") + brown,
            QStringLiteral("    No changes made since last save")}));
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("0 records saved out of 0 modified records")});
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}

TEST_F(SaveAll, CountsByTheModifiedFlagAndKeepsACancelledRecordModified)
{
    // The reply repeats the ids that Brown already has, so the save changes its modified flag but
    // not its numbers.
    F.Server.Server.Script(SaveMethod, Saved(true, 52, 318));
    TSpirometryRecordContainer& cancelled = Open(ServerRecord("Adams", -1, -1, true));
    TSpirometryRecordContainer& sent = Open(ServerRecord("Brown", 52, 318, true));
    const QString cancelledName = cancelled.Locked().Description();

    SaveAllOpenRecords();
    EXPECT_TRUE(cancelled.Locked().Modified());
    EXPECT_FALSE(sent.Locked().Modified());
    EXPECT_EQ(F.Server.Server.Requests().size(), 1u);
    // The cancelled record gets no line of reason beneath its name, unlike a record the server
    // refuses.
    EXPECT_EQ(Lines(Run.Tree),
        Lines({QStringLiteral("Records that could not be saved"), QStringLiteral("  ") + cancelledName,
            QStringLiteral("Records saved successfully"),
            QStringLiteral("  ") + sent.Locked().Description()}));
    // Both records were modified, so both count in the total, and the cancelled one is missing
    // only from the first number: 1 out of 2.
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("1 records saved out of 2 modified records")});
}

namespace {

class SaveLocalBackups : public SaveAll
{
protected:
    QString Folder() const { return F.Data.Path() + QStringLiteral("/Tarvo"); }
    // Names come sorted, so tests can compare whole lists. A folder that does not exist gives an
    // empty list.
    QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }

    // The backup of a server record of patient 318, as the save request writes it.
    void Backup(const char* surname, int32_t recordId)
    {
        bool written = false;
        // The container is a temporary that lives until the end of this statement, long enough for
        // the write. The file takes its name from the record id: 51 becomes 51.keb.
        WriteLocalRecordBackup(ServerRecord(surname, recordId, 318, true)->Saveable(), written);
        // ASSERT_TRUE leaves the function it stands in, so this helper has to return void. After a
        // failure here the calling test still goes on.
        ASSERT_TRUE(written);
    }
};

} // namespace

TEST_F(SaveLocalBackups, UploadsEachBackupAndDeletesOnlyThoseTheServerTook)
{
    Backup("Adams", 51);
    Backup("Brown", 52);
    Backup("Clark", 53);
    // The first upload is taken, the others refused.
    Run.BeforeStep = [this](int step) {
        // The reply is set anew before each step: step 0 is 51.keb, and steps 1 and 2 get the
        // refusal, whose text must turn up in the tree as the reason.
        F.Server.Server.Script(SaveMethod, step == 0 ? Saved(true, 51, 318) : Saved(false, 0, 0, "Locked"));
    };

    SaveLocalBackupsToInternet();
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("1 local backups saved to the Tarvo server out of 3")})
        << Lines(Run.Tree);
    // A refused backup is the copy still waiting to be sent, so its file has to survive the run.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("52.keb"), QStringLiteral("53.keb")}));
    // Three requests show that a refusal does not end the batch.
    ASSERT_EQ(F.Server.Server.Requests().size(), 3u);
    EXPECT_EQ(Run.Tree.value(0), QStringLiteral("Local backups saved successfully"));
    EXPECT_TRUE(Run.Tree.contains(QStringLiteral("Local backups that could not be saved")));
    EXPECT_TRUE(Run.Tree.contains(QStringLiteral("    Locked")));
}

TEST_F(SaveLocalBackups, AnUnreadableBackupFailsAloneAndAnUploadedOneGoesWhateverItsName)
{
    // Once renamed to Copy.KEB, this backup can only be found if the extension is matched in any
    // letter case, and only be deleted by the name it was found under. Deleting a 51.keb worked
    // out from the record id would leave it behind.
    Backup("Adams", 51);
    // A backup under a name the server's record id does not give, in capitals.
    ASSERT_TRUE(QFile::rename(Folder() + QStringLiteral("/51.keb"), Folder() + QStringLiteral("/Copy.KEB")));
    QFile junk(Folder() + QStringLiteral("/junk.keb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a backup");
    junk.close();
    F.Server.Server.Script(SaveMethod, Saved(true, 51, 318));
    // The reason is shown whole: wrapped within the results, nothing beyond their right edge.
    Run.AtEnd = [](Tfperformmultipleasyncmessages& batch) {
        // Measured in the hook because the layout needs the live widget; Run.Tree keeps only the
        // texts.
        QTreeWidget& tree = *batch.tvresults;
        // The reason sits two levels below its group, and without MatchRecursive only top-level
        // items would be searched.
        const QList<QTreeWidgetItem*> found =
            tree.findItems(QStringLiteral("Unexpected error when saving this record: "),
                Qt::MatchStartsWith | Qt::MatchRecursive);
        // Guards found[0] below. A failure leaves only this hook, not the test.
        ASSERT_EQ(found.size(), 1);
        // The rectangle is in viewport coordinates, which is why its right edge is compared with
        // the width of the viewport.
        const QRect shown = tree.visualItemRect(found[0]);
        const QFontMetrics metrics(tree.font());
        EXPECT_LE(shown.right(), tree.viewport()->width());
        // The height needed is that of the text wrapped at the width shown; 10000 is merely a
        // height generous enough not to limit it.
        EXPECT_GE(shown.height(),
            metrics.boundingRect(QRect(0, 0, shown.width(), 10000), Qt::TextWordWrap, found[0]->text(0))
                .height());
        // Without this check a text short enough for one line would pass the two above and prove
        // nothing about wrapping.
        EXPECT_GT(shown.height(), 2 * metrics.height()) << "a long reason takes several lines";
    };

    SaveLocalBackupsToInternet();
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("1 local backups saved to the Tarvo server out of 2")});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("junk.keb")});
    const qsizetype failures = Run.Tree.indexOf(QStringLiteral("Local backups that could not be saved"));
    // If the group were missing, indexOf would give -1 and the lookups below would read rows 0 and
    // 1, so the test stops here.
    ASSERT_GE(failures, 0);
    // No record could be read, so the row is named after the file, without its extension.
    EXPECT_EQ(Run.Tree.value(failures + 1), QStringLiteral("  junk"));
    EXPECT_TRUE(Run.Tree.value(failures + 2)
                    .startsWith(QStringLiteral("    Unexpected error when saving this record: ")));
}

TEST_F(SaveLocalBackups, WithoutThePassPhraseNoBackupIsReadAndEveryOneStays)
{
    Backup("Adams", 51);
    Backup("Brown", 52);
    // Replaces the secrets only after both backups are written, so the missing pass phrase is met
    // when they are read back. It holds until the end of the test.
    const TScopedSecretStore noSecrets;
    // A success is scripted on purpose: a count of 0 then cannot come from a refusal by the
    // server.
    F.Server.Server.Script(SaveMethod, Saved(true, 51, 318));

    SaveLocalBackupsToInternet();
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("0 local backups saved to the Tarvo server out of 2")});
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("51.keb"), QStringLiteral("52.keb")}));
    EXPECT_TRUE(F.Server.Server.Requests().empty());
    const QString refused = QStringLiteral(
        "    Unexpected error when saving this record: The pass phrase of the local backups is not set up on "
        "this computer. Please ask the person who looks after Tarvo to store it as the secret "
        "\"LocalBackupPassPhrase\".");
    // The full message must stand under each of the two backups, not once for the batch.
    EXPECT_EQ(Run.Tree.count(refused), 2) << Lines(Run.Tree);
}

TEST_F(SaveLocalBackups, NoBackupsEndAtOnce)
{
    // No backup has been written at this point; the second call below meets a folder that exists
    // but is empty. Both must end with a box of 0 out of 0.
    SaveLocalBackupsToInternet();
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("0 local backups saved to the Tarvo server out of 0")});
    QDir().mkpath(Folder());
    SaveLocalBackupsToInternet();
    // Boxes grows over both runs, so the second box is at index 1. value() gives an empty string
    // if it is missing, which fails the comparison without reading out of range.
    EXPECT_EQ(Run.Boxes.value(1), QStringLiteral("0 local backups saved to the Tarvo server out of 0"));
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}

TEST_F(SaveLocalBackups, ABadPersonalDetailsFileStopsBeforeTheWindow)
{
    Backup("Adams", 51);
    // Overwrites the empty list the fixture constructor saved, so loading the personal details
    // fails before any backup is touched.
    F.Kpd.Folder.Write(QStringLiteral("patients.kpd"), "not a personal-details file");

    SaveLocalBackupsToInternet();
    EXPECT_FALSE(Run.Shown);
    EXPECT_FALSE(Popups->Messages().empty());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("51.keb")});
}
