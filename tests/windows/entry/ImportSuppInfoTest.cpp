/*
 * Drives the wizard that copies columns of a CSV file into the supplemental information of the
 * records it names. The fixture opens one record and writes a CSV with a row for it and a row for
 * a file that cannot be found. The tests then click the wizard's own buttons through the file, the
 * columns and the folders to the results at step 4. They check the outcome in the widgets, in the
 * message texts caught by boxes, and in the record itself through Lines.
 */
#include "windows/entry/ImportSuppInfo.h"

#include "foundation/core/VaskStringList.h"
#include "foundation/ui/BrowseFolder.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/WizardStep.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/EntryFixture.h"
#include "windows/base/GlobalFileDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ImportSuppInfoWizard : public OpenRecordsTest
{
protected:
    // The CSV names a record by its file name without folder or extension, so "rec01" matches the
    // open /elsewhere/rec01.kxf. The row for "missing" is one field short of the header.
    ImportSuppInfoWizard()
    {
        TRecordSpec plan;
        plan.file = QStringLiteral("/elsewhere/rec01.kxf");
        plan.familyName = QStringLiteral("One");
        rec01 = &Open(plan);
        csv = temp.Write("info.csv", "file,Smoker,Atopy\nrec01,yes,no\nmissing,no\n");
    }

    // Gives one "name|value" entry for each item, so that a whole import can be compared as one
    // list.
    QStringList Lines() const
    {
        const TVaskStringListReadOnly& info = rec01->Locked().Demographic().SupplementalInformation();
        QStringList lines;
        for (int i = 0; i < info.Count(); ++i)
            lines << info.getName(i) + "|" + info.getValue(i);
        return lines;
    }

    // Members are destroyed from the last to the first, so the wizard goes while the message box
    // handler and the folder still exist.
    TempFolder temp;
    QString csv;
    TSpirometryRecordContainer* rec01 = nullptr;
    EntryFixture::TBoxes boxes;
    TfImportSuppInfo wizard;
};

} // namespace

TEST_F(ImportSuppInfoWizard, WalksTheStepsAndImportsTheTickedColumns)
{
    wizard.show();
    EXPECT_EQ(wizard.WizardStep1->ActiveStep(), 0);
    EXPECT_FALSE(wizard.bNext->isEnabled());
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    EXPECT_FALSE(wizard.bFinish->isEnabled());
    {
        // The runner answers the file dialog only inside this block; the click must happen here.
        const TScopedFileDialogRunner chooser([this](QFileDialog& dialog) {
            EXPECT_EQ(dialog.defaultSuffix(), "CSV");
            dialog.selectFile(csv);
            return true;
        });
        wizard.bChooseCsv->click();
    }
    EXPECT_EQ(wizard.edtcsv->text(), csv);
    EXPECT_TRUE(wizard.bNext->isEnabled());

    wizard.bNext->click();
    // The header has three fields, but the first, "file", names the record and is not offered as a
    // column.
    ASSERT_EQ(wizard.clbColumns->count(), 2);
    EXPECT_EQ(wizard.clbColumns->item(0)->text(), "Smoker");
    EXPECT_FALSE(wizard.clbColumns->Checked(0));
    wizard.bCheckAll->click();
    EXPECT_TRUE(wizard.clbColumns->Checked(1));
    wizard.bUncheckAll->click();
    wizard.clbColumns->SetChecked(0, true);
    // Going back and forth keeps the ticks.
    wizard.bPrevious->click();
    wizard.bNext->click();
    EXPECT_TRUE(wizard.clbColumns->Checked(0));
    EXPECT_FALSE(wizard.clbColumns->Checked(1));

    wizard.bNext->click();
    ASSERT_EQ(wizard.clbFolders->count(), 1);
    EXPECT_EQ(wizard.clbFolders->item(0)->text(), QDir::currentPath());
    wizard.clbFolders->clearSelection();
    // Clearing the selection leaves the current row as it was, so that is unset too; without a
    // row, the button asks for one.
    wizard.clbFolders->setCurrentRow(-1);
    wizard.bDeleteFolder->click();
    EXPECT_EQ(boxes.Texts, QStringList({"Please select a folder to remove."}));

    // Two clicks lead from the folders at step 2 to the results at step 4; the import runs on
    // leaving step 3.
    wizard.bNext->click();
    wizard.bNext->click();
    EXPECT_EQ(wizard.WizardStep1->ActiveStep(), 4);
    EXPECT_TRUE(wizard.bFinish->isEnabled());
    EXPECT_EQ(wizard.mresults->toPlainText(),
        "2 - rec01 - this file already open\n2 - Added: Smoker - yes\n3 - Can't find file: missing");
    ASSERT_EQ(wizard.tvresults->topLevelItemCount(), 1);
    EXPECT_EQ(wizard.tvresults->topLevelItem(0)->text(0), "Results of loading");
    EXPECT_EQ(Lines(), QStringList({"Smoker|yes"}));

    // Shown again: back at the start, the folders and ticks kept, the results cleared.
    wizard.hide();
    wizard.show();
    EXPECT_EQ(wizard.WizardStep1->ActiveStep(), 0);
    EXPECT_EQ(wizard.clbFolders->count(), 1);
    EXPECT_TRUE(wizard.mresults->toPlainText().isEmpty());
    EXPECT_TRUE(wizard.clbColumns->Checked(0));
}

TEST_F(ImportSuppInfoWizard, UnreadableFileStopsTheStepAndChangesNothing)
{
    wizard.show();
    wizard.edtcsv->setText(csv);
    wizard.bNext->click();
    wizard.bCheckAll->click();
    wizard.bNext->click();
    wizard.bNext->click();
    // The file turns into a folder before the import.
    ASSERT_TRUE(QFile::remove(csv));
    // The path still exists, but as a folder it cannot be read as a file.
    ASSERT_TRUE(QDir(temp.Path()).mkdir("info.csv"));
    wizard.bNext->click();
    // Three clicks reached step 3, and the failed fourth one leaves the wizard there.
    EXPECT_EQ(wizard.WizardStep1->ActiveStep(), 3);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith("Unexpected Error: ")) << boxes.Texts[0].toStdString();
    EXPECT_TRUE(boxes.Texts[0].contains(csv)) << boxes.Texts[0].toStdString();
    EXPECT_EQ(Lines(), QStringList());
}

TEST_F(ImportSuppInfoWizard, AddAppendsTheFolderChosenAndDeleteRemovesTheChosenOne)
{
    wizard.show();
    wizard.edtcsv->setText(csv);
    wizard.bNext->click();
    wizard.bNext->click();
    const QString chosen = temp.Path();
    wizard.BrowseFolder->SetDirectory(chosen);
    {
        const QObject choosing;
        ConnectGuarded(
            wizard.BrowseFolder, &TBrowseFolder::Initialized, &choosing, [this, &chosen](QDialog* dialog) {
                // The zero timer puts the answer off until the event loop runs again, after this
                // slot has returned, instead of closing the dialog from within its own set-up.
                QTimer::singleShot(0, dialog, [this, dialog, &chosen] {
                    wizard.BrowseFolder->SetSelectedDirectory(chosen);
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                });
            });
        wizard.bAddFolder->click();
    }
    ASSERT_EQ(wizard.clbFolders->count(), 2);
    EXPECT_EQ(QDir(wizard.clbFolders->item(1)->text()), QDir(chosen));

    // Row 0 is the working folder. Deleting it and finding the chosen folder left shows that the
    // current row is removed, not the last one.
    wizard.clbFolders->setCurrentRow(0);
    wizard.bDeleteFolder->click();
    ASSERT_EQ(wizard.clbFolders->count(), 1);
    EXPECT_EQ(QDir(wizard.clbFolders->item(0)->text()), QDir(chosen));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}
