// The save of an open record to its stores: the record server (with the
// new-record wizard when the server does not know the patient), the EPR and
// local files. Every path leaves the record saved or still modified.

#include "windows/server/RecordSave.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/LocalRecordBackups.h"
#include "server/PendingRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "session/RecordSaving.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/server/PendingBackupQuestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Names and values are matched by position. The two ids end up in the record: the fixture's
// default reply of 77 and 318 leaves InternetRecordID at 77 after an accepted save.
FakeReply Saved(bool result, int32_t recordId, int32_t patientId, const QByteArray& text = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text), FakeValue::Int(recordId), FakeValue::Int(patientId)});
}

const QString CannotSave = QStringLiteral("Cannot Save Record");

class RecordSave : public ::testing::Test
{
protected:
    RecordSave()
    {
        // The default is an accepted save. Scripting the same method again replaces this reply,
        // and one scripted reply serves every later request, which the pending-backup tests rely
        // on when they send twice.
        Server().Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(true, 77, 318));
        ProgramOptions().DefaultDirectory = Records.Path() + QStringLiteral("/");
        // An empty personal-details file, so that saving does not announce a new one.
        TInternetPersonalDetailsList none;
        SavePersonalDetailsListToFile(
            none, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
    }

    FakeRecordServer& Server() { return F.Server.Server; }

    // A modified record of the patient Ann Smith with one reading, in the
    // stores asked for; patientId -1 is a patient the server does not know.
    std::unique_ptr<TSpirometryRecordContainer> Record(bool server, bool epr, int32_t patientId)
    {
        // With both store flags false the record belongs to neither store, which is the case that
        // leads to a local file. The flags and the patient id are independent, so a server record
        // can still carry -1 and need the wizard.
        auto container = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = container->Editable();
        record.Demographic().SetID(QStringLiteral("A123"));
        record.Demographic().SetFirstName(QStringLiteral("Ann"));
        record.Demographic().SetFamilyName(QStringLiteral("Smith"));
        record.Demographic().SetInInternetDatabase(server);
        record.Demographic().SetInEPRDatabase(epr);
        record.Demographic().SetInternetPatientID(patientId);
        // PEF 410 is also the mark of version A in the pending-backup tests below, so changing it
        // here means changing what they expect.
        record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
        // Set last, after all the edits, because the save does nothing for an unmodified record
        // and every test but the first depends on getting past that check.
        record.SetModified(true);
        return container;
    }

    // Messages records what would be shown to the person, so a test can check the wording and also
    // that nothing was said.
    bool Save(TSpirometryRecordContainer& record, bool isNew = false)
    {
        return SaveSpirometryRecord(record, &Messages, isNew);
    }

    RequestFixture F;
    TempFolder Records;
    TRecordingUserMessages Messages;
    TScopedRecordSaveRoad Road{SaveSpirometryRecordWithServer};
    // Wizards and WizardAnswer are declared before the Wizard that uses them through this, so they
    // are initialised before it and outlive it.
    int Wizards = 0;
    bool WizardAnswer = true;
    // The wizard picks the server's patient 318 and the start date 1 March 2024.
    TScopedNewInternetRecordWizard Wizard{
        [this](TSpirometryRecordContainer& record, bool, TDateTime& startDate) {
            // Counted before the answer is looked at, so a cancelled wizard counts as well.
            ++Wizards;
            if (!WizardAnswer)
                return false;
            // Only an accepted wizard fills in the patient id and the start date; a cancelled one
            // leaves the record at -1.
            record.Editable().Demographic().SetInternetPatientID(318);
            startDate = EncodeDate(2024, 3, 1);
            return true;
        }};
    int EprSaves = 0;
    TScopedEprRecordSaver Epr{[this](TSpirometryRecordContainer&) {
        ++EprSaves;
        return true;
    }};
};

} // namespace

// False here means that there was nothing to save. It is not an error, which is why no message may
// appear.
TEST_F(RecordSave, ARecordThatIsNotModifiedSendsNothing)
{
    auto record = Record(true, false, 318);
    record->Editable().SetModified(false);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_EQ(Wizards, 0);
    EXPECT_TRUE(Messages.Messages().empty());
}

// Patient id 318 is enough to skip the wizard. The 77 checked at the end can only come from the
// reply, as Record() sets no record id.
TEST_F(RecordSave, APatientKnownToTheServerIsSentWithoutTheWizard)
{
    auto record = Record(true, false, 318);
    EXPECT_TRUE(Save(*record));
    EXPECT_EQ(Wizards, 0);
    ASSERT_EQ(Server().Requests().size(), 1u);
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_EQ(record->Locked().Demographic().InternetRecordID(), 77);
}

// The id -1 sends the save through the wizard first; the wizard puts 318 into the record, and only
// then does the single request go out. The start date is not part of the record here but is read
// afterwards through LastNewRecordStartDate().
TEST_F(RecordSave, ANewPatientGoesThroughTheWizardAndKeepsItsStartDate)
{
    auto record = Record(true, false, -1);
    EXPECT_TRUE(Save(*record, true));
    EXPECT_EQ(Wizards, 1);
    EXPECT_FALSE(WizardCancelled());
    EXPECT_EQ(LastNewRecordStartDate(), EncodeDate(2024, 3, 1));
    ASSERT_EQ(Server().Requests().size(), 1u);
    EXPECT_EQ(record->Locked().Demographic().InternetPatientID(), 318);
    EXPECT_FALSE(record->Locked().Modified());
}

// The record belongs to both stores, so this shows that cancelling ends the whole save and not
// just the server's part. WizardCancelled() lets a caller tell this false from a refusal, and
// there is no message because the person made the choice.
TEST_F(RecordSave, ACancelledWizardSendsNothingAndSkipsTheEpr)
{
    WizardAnswer = false;
    auto record = Record(true, true, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(WizardCancelled());
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_EQ(EprSaves, 0);
    EXPECT_TRUE(record->Locked().Modified());
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(RecordSave, ARefusedSaveOfANewRecordStaysModified)
{
    // The wizard still accepts, so the request is sent and the refusal comes from the server, with
    // 0 for both ids.
    Server().Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(false, 0, 0, "Locked"));
    auto record = Record(true, false, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(record->Locked().Modified());
    // An ASSERT, because the next line indexes the list. Only the first message is checked, as
    // others may follow the server's own text.
    ASSERT_FALSE(Messages.Messages().empty());
    EXPECT_EQ(Messages.Messages()[0].messagetext, QStringLiteral("Locked"));
}

// The server is tried before the EPR: one request goes out and is accepted, and the save still
// answers false because the second store is missing. The EPR saver is not even called outside EPR
// mode.
TEST_F(RecordSave, AnEprRecordOutsideEprModeIsRefusedAndStaysModified)
{
    auto record = Record(true, true, 318);
    EXPECT_FALSE(Save(*record));
    EXPECT_EQ(Server().Requests().size(), 1u);
    EXPECT_EQ(EprSaves, 0);
    // The server took it, but the EPR did not: the edit is still to be saved.
    EXPECT_TRUE(record->Locked().Modified());
    ASSERT_EQ(Messages.Messages().size(), 1u) << Lines(Messages.Texts());
    EXPECT_EQ(Messages.Messages()[0],
        (RecordedUserMessage{CannotSave,
            QStringLiteral("This record needs to be saved to the EPR and the program is not in EPR mode"),
            {}}));
}

// False does not mean failure here: the file is written and the record is no longer modified. A
// caller that needs to know whether edits remain must look at Modified(), not at the return value.
TEST_F(RecordSave, ARecordOfNoStoreIsWrittenAsAKxfFileAndAnswersFalse)
{
    TGlobalFileDialogs dialogs;
    const TScopedFileDialogRunner chooser([&](QFileDialog& dialog) {
        // The name is chosen without an extension, and the check for smith.kxf below shows that
        // one is added on the way.
        dialog.selectFile(Records.File(QStringLiteral("smith")));
        return true;
    });
    auto record = Record(false, false, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(QFile::exists(Records.File(QStringLiteral("smith.kxf"))));
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_TRUE(Server().Requests().empty());
}

// The record differs from the previous test's only in being saved as new. The runner would cancel
// the dialog anyway, so a missing file would prove nothing; the count of 0 shows that the dialog
// was never opened.
TEST_F(RecordSave, ANewRecordIsNeverWrittenToALocalFile)
{
    TGlobalFileDialogs dialogs;
    int asked = 0;
    const TScopedFileDialogRunner chooser([&](QFileDialog&) {
        ++asked;
        return false;
    });
    auto record = Record(false, false, -1);
    EXPECT_FALSE(Save(*record, true));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(record->Locked().Modified());
}

TEST_F(RecordSave, WithoutAnEprLinkAnEprRecordIsNotSaved)
{
    // Replaces the fixture's accepting saver until the end of this test.
    const TScopedEprRecordSaver none(nullptr);
    auto record = Record(false, true, -1);
    // Calls the EPR step directly, not through Save(). A missing link throws instead of answering
    // false, so it cannot be mistaken for an ordinary refusal.
    EXPECT_THROW(SaveRecordToEPR(*record), Exception);
    // Nothing to do for a record that is not the EPR's.
    record->Editable().Demographic().SetInEPRDatabase(false);
    // The store flag is looked at before the link: the same record, with still no saver, now
    // answers true.
    EXPECT_TRUE(SaveRecordToEPR(*record));
}

namespace {

// A record of the server that already has a local backup waiting: a save of
// version A (PEF 410) that the server refused wrote it. Version B (PEF 520 added) of
// the same record, as another program or a reopened server copy holds it, is
// then saved and the server takes it.
struct PendingBackupCase
{
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    TPendingBackupChoice choice;
    // The first reading of each request the server got, in order.
    std::vector<const char*> sent;
    // Whether the backup file of record 57 still exists after version B has been saved.
    bool backupStays;
};

class PendingBackupOnSave : public RecordSave, public ::testing::WithParamInterface<PendingBackupCase>
{ };

} // namespace

// Two saves of the same record: the refused one leaves a backup behind, the second finds it and
// asks. With SaveBackupFirst the server sees 410 (A, refused), 410 (the backup) and 520 (B), and
// the backup file is then gone. With the other two choices the backup is not sent, and they differ
// only in whether the file stays.
TEST_P(PendingBackupOnSave, ThePersonIsToldAndTheBackupGoesOnlyAsTheyChoose)
{
    const PendingBackupCase& c = GetParam();
    const QString save = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");
    auto versionA = Record(true, false, 318);
    // The backup is found by record id, and 57 gives the file 57.keb. Version B must carry the
    // same id or no question would be asked.
    versionA->Editable().Demographic().SetInternetRecordID(57);
    Server().Script(save, Saved(false, 0, 0, "Record is locked"));
    EXPECT_FALSE(Save(*versionA));
    // Without this file the rest of the test has nothing to ask about, so it stops here.
    ASSERT_TRUE(QFile::exists(F.BackupFile(57)));

    QStringList asked;
    // Installed only now, after version A's save, so that asked holds just the questions of the
    // second save.
    const TScopedPendingBackupQuestion question([&](const QString& caption, const QString& text) {
        asked << caption + QStringLiteral(" | ") + text;
        return c.choice;
    });
    auto versionB = Record(true, false, 318);
    versionB->Editable().Demographic().SetInternetRecordID(57);
    versionB->Editable().AddReading(EncodeDateTime(2024, 3, 1, 19, 0, 0, 0), {520}, {ortPEF});
    // From here on the server accepts, both a resent backup and version B itself.
    Server().Script(save, Saved(true, 57, 318));
    EXPECT_TRUE(Save(*versionB));

    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].startsWith(QStringLiteral("Local backup waiting for the Tarvo Server | A local backup of "
                                           "this record is still waiting to be saved to the Tarvo Server:")))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("(57.keb)")));
    EXPECT_TRUE(
        asked[0].contains(QStringLiteral("Keep it for later: this record is saved and the backup is kept")));
    QStringList sent;
    // Version B holds both readings, 410 and 520, so only the presence of 520 tells the two apart.
    // The list starts with version A's refused request, which is why each expected list begins
    // with 410.
    for (const FakeRequest& request : Server().Requests())
        sent << (request.BinaryParam(QStringLiteral("kxf")).contains("<pef>520</pef>")
                ? QStringLiteral("520")
                : QStringLiteral("410"));
    QStringList expected;
    for (const char* pef : c.sent)
        expected << QString::fromLatin1(pef);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(QFile::exists(F.BackupFile(57)), c.backupStays);
    // Whatever was chosen about the backup, version B itself has been saved.
    EXPECT_FALSE(versionB->Locked().Modified());
}

INSTANTIATE_TEST_SUITE_P(Choices, PendingBackupOnSave,
    ::testing::Values(
        PendingBackupCase{"KeepItForLater", TPendingBackupChoice::KeepForLater, {"410", "520"}, true},
        PendingBackupCase{
            "SaveTheBackupFirst", TPendingBackupChoice::SaveBackupFirst, {"410", "410", "520"}, false},
        PendingBackupCase{"DiscardIt", TPendingBackupChoice::Discard, {"410", "520"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving the backup first is a condition for the new save: if the backup is refused, sending the
// newer version would overtake it. The reply scripted for version A is left in place, so the
// backup is refused as well.
TEST_F(RecordSave, ABackupThatDoesNotReachTheServerFirstStopsTheSaveAndStays)
{
    const QString save = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");
    auto versionA = Record(true, false, 318);
    versionA->Editable().Demographic().SetInternetRecordID(57);
    Server().Script(save, Saved(false, 0, 0, "Record is locked"));
    EXPECT_FALSE(Save(*versionA));
    // The list is kept so that the same backup, and no second one, can be expected after the
    // failed save.
    const QStringList backups = PendingLocalRecordBackups(57);
    ASSERT_EQ(backups.size(), 1);

    const TScopedPendingBackupQuestion question(
        [](const QString&, const QString&) { return TPendingBackupChoice::SaveBackupFirst; });
    auto versionB = Record(true, false, 318);
    versionB->Editable().Demographic().SetInternetRecordID(57);
    // Version A's refusal has already left messages, so the later check counts from here.
    const size_t before = Messages.Messages().size();
    EXPECT_FALSE(Save(*versionB));
    // The backup went and was refused; the record was not sent after it.
    EXPECT_EQ(Server().Requests().size(), 2u);
    EXPECT_EQ(PendingLocalRecordBackups(57), backups);
    EXPECT_TRUE(versionB->Locked().Modified());
    ASSERT_FALSE(Messages.Messages().empty());
    EXPECT_EQ(Messages.Messages().back(),
        (RecordedUserMessage{QStringLiteral("Local backup waiting for the Tarvo Server"),
            QStringLiteral(
                "The local backup \"57.keb\" has not reached the Tarvo Server, so this record has not "
                "been saved. The backup stays on this computer."),
            {}}));
    // At least two messages were added: the one checked above is the last, and something was
    // reported before it.
    EXPECT_GT(Messages.Messages().size(), before + 1);
}

TEST(PendingBackupBox, OffersTheThreeChoicesAndClosingItKeepsTheBackup)
{
    // A null press stands for closing the box with Escape.
    const struct
    {
        const char* press;
        TPendingBackupChoice answer;
    } cases[] = {{"Save the backup first", TPendingBackupChoice::SaveBackupFirst},
        {"Discard it", TPendingBackupChoice::Discard}, {nullptr, TPendingBackupChoice::KeepForLater}};
    for (const auto& c : cases) {
        // The box blocks in its own event loop, so the click must be queued before it opens; the
        // timer fires once that loop runs. Capturing c by reference is fine because the call below
        // returns only after the box has been answered.
        QTimer::singleShot(0, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // The order of buttons in a message box depends on the platform's style, so they are
            // sorted before comparing.
            buttons.sort();
            EXPECT_EQ(buttons,
                (QStringList{QStringLiteral("Discard it"), QStringLiteral("Keep it for later"),
                    QStringLiteral("Save the backup first")}));
            // Pressing Enter without reading must not send or delete the backup.
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Keep it for later"));
            if (!c.press) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QString::fromLatin1(c.press))
                    button->click();
        });
        EXPECT_EQ(AskAboutPendingBackupsInBox(PendingBackupsCaption(),
                      PendingBackupsQuestion(TPendingBackupMoment::Saving, QStringLiteral("Smith, Ann, A123"),
                          {QStringLiteral("/nowhere/57.keb")})),
            c.answer)
            << (c.press ? c.press : "Escape");
    }
}
