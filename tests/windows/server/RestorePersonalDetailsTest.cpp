// "Restore Personal Details file" against the fake record server: the list of
// backups, the restore under a pass phrase and the saving of the restored file.

#include "windows/server/RestorePersonalDetails.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/StandardDialogs.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "tests/server/RequestFixture.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/server/RestorePersonalDetailsSave.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The backup made in the fixture and the restores in the tests must use the same phrase; the wrong
// one below differs only in its last digit.
const QString PassPhrase = QStringLiteral("Kestrel2024");

// One entry of the server's list. Field names and values are matched by position.
FakeValue Backup(int32_t id, double date, const QByteArray& description)
{
    return FakeValue::Struct(QStringLiteral("ttarvopersonaldetailsfilebackup"),
        {QStringLiteral("backupid"), QStringLiteral("backupdate"), QStringLiteral("backupdescription")},
        {FakeValue::Int(id), FakeValue::Date(date), FakeValue::Ansi(description)});
}

// The file to restore is not a stored sample. The constructor runs a real backup call, takes the
// encrypted bytes it sent and has the server hand them back, so the tests cover encryption and
// decryption as a round trip. PassPhrase is the only phrase that opens them.
class RestoreDialog : public ::testing::Test
{
protected:
    RestoreDialog()
    {
        F.Kpd.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
        const auto document = OpenPersonalDetailsXml(F.Kpd.KpdFile, nullptr);
        // The plain bytes that a correct restore must reproduce exactly.
        Document = document->SaveToBytes();
        F.Server.Server.Script(QStringLiteral("backupPersonalDetailsFile"),
            FakeReply::Values({"Result", "messageforuser"}, {FakeValue::Bool(true), Says("")}));
        EXPECT_TRUE(F.Run(std::make_shared<TCallBackupPersonalDetails>(
            QStringLiteral("Clinic laptop"), *document, PassPhrase)));
        // The backup call is the first request this server received, hence index 0. It must be
        // read before the restore reply is scripted, which carries these bytes.
        Mangled = F.Server.Server.Requests().at(0).BinaryParam(QStringLiteral("mangledfile"));

        // Ids 19 and 20 differ from the row numbers 0 and 1, so a restore that sent the row
        // instead of the id would be noticed.
        F.Server.Server.Script(QStringLiteral("listPersonalDetailsFileBackupsForUser"),
            FakeReply::Values({"Result", "backups", "messageforuser"},
                {FakeValue::Bool(true),
                    FakeValue::Array({Backup(19, EncodeDate(2020, 2, 3), "Clinic laptop"),
                        Backup(20, EncodeDate(2021, 12, 25), "Home")}),
                    Says("")}));
        F.Server.Server.Script(QStringLiteral("restorePersonalDetailsFile"),
            FakeReply::Values({"Result", "mangledfile", "messageforuser"},
                {FakeValue::Bool(true), FakeValue::Bin(Mangled), Says("")}));
        // Shown last, when all three calls have their replies, because the tests expect the list
        // to be filled without any further step.
        Form->show();
    }

    // Selects the first row and presses Restore, typing the pass phrase given;
    // the save dialog chooses target (or cancels when it is empty).
    void Restore(const QString& typed, const QString& target)
    {
        // Row 0 is the backup with id 19, dated 3 February 2020.
        Form->lvbackups->setCurrentItem(Form->lvbackups->topLevelItem(0));
        const TScopedPasswordQueryHandler passphrase(
            [&](const QString& caption, const QString& prompt, QString& value) {
                Asked << caption + QStringLiteral(" | ") + prompt;
                value = typed;
                return true;
            });
        const TScopedFileDialogRunner choose([&](QFileDialog& dialog) {
            // Read before selectFile() replaces it. It stays empty when the save dialog is never
            // opened, which the wrong pass phrase test uses.
            Suggested = dialog.selectedFiles().value(0);
            if (target.isEmpty())
                return false;
            dialog.selectFile(target);
            return true;
        });
        // Runs the action directly, so the restore does not depend on the state of the button.
        Form->actnRestoreExecute();
    }

    RequestFixture F;
    TGlobalFileDialogs FileDialogs;
    QByteArray Document;
    QByteArray Mangled;
    QStringList Asked;
    QString Suggested;
    QStringList Popups;
    // Collects the message boxes as "caption | message" and answers them at once, so that none of
    // them waits for a person.
    TScopedMessageAndUrlBox PopupBoxes{
        [this](const QString& caption, const QString& message, const QString&, bool) {
            Popups << caption + QStringLiteral(" | ") + message;
            return 1;
        }};
    TFormLease<Tfrestorepersonaldetails> Form;
};

// Follows a restore through all its steps: the list, the pass phrase, the request, the suggested
// name and the written file.
TEST_F(RestoreDialog, ListsTheBackupsAndRestoresTheChosenOneByteForByte)
{
    ASSERT_EQ(Form->lvbackups->topLevelItemCount(), 2);
    // Column 0 holds the backup id. It is hidden from the person, but the id must be there to be
    // sent when the row is restored.
    EXPECT_TRUE(Form->lvbackups->isColumnHidden(0));
    EXPECT_FALSE(Form->lvbackups->isSortingEnabled());
    const QTreeWidgetItem* first = Form->lvbackups->topLevelItem(0);
    EXPECT_EQ(QStringList({first->text(0), first->text(1), first->text(2)}),
        QStringList({"19", "03/02/2020", "Clinic laptop"}));
    EXPECT_EQ(Form->lvbackups->topLevelItem(1)->text(1), QStringLiteral("25/12/2021"));
    // No row has been selected yet, so there is nothing to restore.
    EXPECT_FALSE(Form->bRestore->isEnabled());

    const QString target = F.Kpd.Folder.File(QStringLiteral("restored.kpd"));
    Restore(PassPhrase, target);
    EXPECT_EQ(Asked, QStringList{"Please enter the passphrase for this backup | Passphrase"});
    // Built from the row's own texts, 03/02/2020 and Clinic laptop, and placed in the folder of
    // the current personal details file.
    EXPECT_EQ(Suggested, F.Kpd.Folder.File(QStringLiteral("03-02-2020 - Clinic laptop.kpd")));
    EXPECT_EQ(F.Server.Server.Requests().back().IntParam(QStringLiteral("backupid")), 19);
    EXPECT_EQ(PersonalDetailsFixture::Bytes(target), Document);
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_TRUE(Popups.isEmpty()) << Popups.join(u'\n').toStdString();
    // Restoring writes a copy to the chosen place; the program goes on using its current file.
    EXPECT_EQ(ProgramOptions().InternetPersonalDetailsFilename(), F.Kpd.KpdFile);
}

// The server delivers the file whatever phrase was typed, and the decryption afterwards fails. The
// person is told before any save dialog appears, which the empty Suggested shows, and the dialog
// is not accepted.
TEST_F(RestoreDialog, WrongPassPhraseSaysSoAndKeepsTheDialogOpen)
{
    Restore(QStringLiteral("Kestrel2025"), F.Kpd.Folder.File(QStringLiteral("restored.kpd")));
    EXPECT_EQ(Popups,
        QStringList{"Could not retrieve the backup | Could not decrypt the file with this passphrase."});
    EXPECT_TRUE(Suggested.isEmpty());
    EXPECT_NE(Form->result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(F.Kpd.Folder.File(QStringLiteral("restored.kpd"))));
}

// Accepted means that the backup was fetched and decrypted, not that a file was written, so
// declining the overwrite still closes the dialog.
TEST_F(RestoreDialog, DecliningTheOverwriteKeepsTheOldFileAndStillCloses)
{
    const QString target = F.Kpd.Folder.Write(QStringLiteral("old.kpd"), "old contents");
    QStringList questions;
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t flags) {
        questions << text;
        // The second button of an OK/Cancel box is Cancel, so pressing Enter keeps the existing
        // file.
        EXPECT_EQ(flags, MB_OKCANCEL | MB_DEFBUTTON2);
        return IDCANCEL;
    });
    Restore(PassPhrase, target);
    EXPECT_EQ(questions, QStringList{"\"" + target + "\" already exists, do you want to overwrite it?"});
    EXPECT_EQ(PersonalDetailsFixture::Bytes(target), QByteArray("old contents"));
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

// Comparing all the bytes also shows that nothing of the old contents is left in the file.
TEST_F(RestoreDialog, AgreedOverwriteReplacesTheFileWhole)
{
    const QString target = F.Kpd.Folder.Write(QStringLiteral("old.kpd"), "old contents");
    const TScopedMessageBoxHandler answer([](const QString&, const QString&, uint32_t) { return IDOK; });
    Restore(PassPhrase, target);
    EXPECT_EQ(PersonalDetailsFixture::Bytes(target), Document);
}

TEST_F(RestoreDialog, TargetThatCannotBeWrittenIsReportedAndTheRestoreStillCounts)
{
    // A folder that is a file: nothing can be created under it.
    const QString blocker = F.Kpd.Folder.Write(QStringLiteral("blocker"), "x");
    Restore(PassPhrase, blocker + QStringLiteral("/restored.kpd"));
    // Exactly one message, checked here because the next line indexes the list.
    ASSERT_EQ(Popups.size(), 1);
    // Only the start is compared, since the text goes on with the system's own error message.
    EXPECT_TRUE(Popups[0].startsWith(QStringLiteral("Cannot restore the patient details | Cannot restore the "
                                                    "patient details as the patient details file you "
                                                    "chose could not be opened, message returned: ")))
        << Popups[0].toStdString();
    EXPECT_EQ(PersonalDetailsFixture::Bytes(blocker), QByteArray("x"));
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

// The pass phrase is correct and only the save dialog is cancelled. The folder listing is compared
// as a whole, so a temporary or partly written file would fail the test too.
TEST_F(RestoreDialog, CancelledSaveWritesNothing)
{
    Restore(PassPhrase, QString());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(
        QDir(F.Kpd.Folder.Path()).entryList(QDir::Files), QStringList({"patients.kpd", "settings.ini"}));
}

TEST_F(RestoreDialog, NothingSelectedAsksForABackupAndDoubleClickOnEmptySpaceDoesNothing)
{
    QStringList shown;
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    // No row is selected, so the action must stop at the message, before any pass phrase or
    // request.
    Form->lvbackups->clearSelection();
    Form->actnRestoreExecute();
    EXPECT_EQ(shown, QStringList{"Please choose a backup to restore"});
    // The fixture has already sent requests, so the count is compared with this value and not with
    // zero.
    const std::size_t before = F.Server.Server.Requests().size();
    // The list has only two rows, so this point is meant to lie below them, where no item is hit.
    QTest::mouseDClick(Form->lvbackups->viewport(), Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_EQ(F.Server.Server.Requests().size(), before);
}

// The slashes of the date become dashes, as they would otherwise split the name into folders. From
// the description "../x\y" followed by a tab and "z", the dots, both kinds of slash and the tab
// are dropped, which leaves "xyz"; the space in "Clinic laptop" is kept.
TEST(SuggestedBackupFileName, IsTheDashedDateAndABareDescription)
{
    EXPECT_EQ(SuggestedBackupFileName(QStringLiteral("03/02/2020"), QStringLiteral("Clinic laptop")),
        QStringLiteral("03-02-2020 - Clinic laptop.kpd"));
    EXPECT_EQ(SuggestedBackupFileName(QStringLiteral("03/02/2020"), QStringLiteral("../x\\y\tz")),
        QStringLiteral("03-02-2020 - xyz.kpd"));
}

} // namespace
