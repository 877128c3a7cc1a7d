/*
 * Drives a five-step wizard that copies supplemental information from a CSV file into record
 * files. WizardStep1 holds the active step and VaskPageControl1 the page of the same index. The
 * work is done while the wizard asks StepChangeAllowed about a move: going from step 0 to 1 reads
 * the column names, going from 3 to 4 runs the import. A change of the path makes the wizard
 * update its buttons, after which ValidateButtons decides on Next. Both reads of the file end in
 * FillColumns, so the rows of clbColumns match the columns of the file last read.
 */
#include "windows/entry/ImportSuppInfo.h"

#include "entry/SupplementalInfoCsv.h"
#include "entry/SupplementalInfoImport.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/BrowseFolder.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/RememberedStates.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/UserMessageAddToTreeView.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/VaskPageControl.h"
#include "foundation/ui/WizardStep.h"
#include "session/ShellHooks.h"
#include "windows/base/GlobalFileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The object name matters: SetPanelsList in the constructor refers to the pages by these names, so
// a page renamed in one place must be renamed in the other.
QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

} // namespace

TfImportSuppInfo::TfImportSuppInfo(QWidget* parent)
    : TVaskForm(parent)
    , WizardStep1(new TWizardStep(this))
    , VaskPageControl1(new TVaskPageControl(this))
    , edtcsv(new QLineEdit(this))
    , bChooseCsv(new QPushButton(QStringLiteral("..."), this))
    , clbColumns(new TVaskCheckListBox(this))
    , bCheckAll(new QPushButton(QStringLiteral("Check All"), this))
    , bUncheckAll(new QPushButton(QStringLiteral("Uncheck All"), this))
    , clbFolders(new QListWidget(this))
    , bAddFolder(new QPushButton(QStringLiteral("Add"), this))
    , bDeleteFolder(new QPushButton(QStringLiteral("Delete"), this))
    , cboverwrite(new QCheckBox(QStringLiteral("Overwrite existing data in Tarvo files"), this))
    , mresults(new QPlainTextEdit(this))
    , tvresults(new QTreeWidget(this))
    , bPrevious(new QPushButton(QStringLiteral("Previous"), this))
    , bNext(new QPushButton(QStringLiteral("Next"), this))
    , bFinish(new QPushButton(QStringLiteral("Finish"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , BrowseFolder(new TBrowseFolder(this))
{
    setWindowTitle(QStringLiteral("Import Supplemental Information"));
    mresults->setReadOnly(true);
    tvresults->setHeaderHidden(true);
    BrowseFolder->SetFlags(bfFileSysDirsOnly | bfStatusText);
    BrowseFolder->SetShowPathInStatusArea(true);

    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);

    QWidget* pcsv = Panel(pages, "pcsv");
    auto* csvLayout = new QVBoxLayout(pcsv);
    csvLayout->addWidget(new QLabel(QStringLiteral("Choose CSV file  to import"), pcsv));
    auto* csvRow = new QHBoxLayout;
    csvRow->addWidget(edtcsv, 1);
    csvRow->addWidget(bChooseCsv);
    csvLayout->addLayout(csvRow);
    csvLayout->addStretch(1);

    QWidget* pcolumns = Panel(pages, "pcolumns");
    auto* columnsLayout = new QVBoxLayout(pcolumns);
    columnsLayout->addWidget(new QLabel(QStringLiteral("Choose columns to import"), pcolumns));
    auto* columnsRow = new QHBoxLayout;
    columnsRow->addWidget(clbColumns, 1);
    auto* columnButtons = new QVBoxLayout;
    columnButtons->addWidget(bCheckAll);
    columnButtons->addWidget(bUncheckAll);
    columnButtons->addStretch(1);
    columnsRow->addLayout(columnButtons);
    columnsLayout->addLayout(columnsRow);

    QWidget* pfolders = Panel(pages, "pfolders");
    auto* foldersLayout = new QVBoxLayout(pfolders);
    foldersLayout->addWidget(
        new QLabel(QStringLiteral("Specify the folders where the Tarvo files can be found"), pfolders));
    auto* foldersRow = new QHBoxLayout;
    foldersRow->addWidget(clbFolders, 1);
    auto* folderButtons = new QVBoxLayout;
    folderButtons->addWidget(bAddFolder);
    folderButtons->addWidget(bDeleteFolder);
    folderButtons->addStretch(1);
    foldersRow->addLayout(folderButtons);
    foldersLayout->addLayout(foldersRow);

    QWidget* poptions = Panel(pages, "poptions");
    auto* optionsLayout = new QVBoxLayout(poptions);
    optionsLayout->addWidget(new QLabel(QStringLiteral("Options"), poptions));
    optionsLayout->addWidget(cboverwrite);
    optionsLayout->addWidget(
        new QLabel(QStringLiteral("Click 'Next' to import the supplemetal information."), poptions));
    optionsLayout->addStretch(1);

    QWidget* presults = Panel(pages, "presults");
    auto* resultsLayout = new QVBoxLayout(presults);
    resultsLayout->addWidget(new QLabel(QStringLiteral("Results"), presults));
    resultsLayout->addWidget(mresults, 1);
    resultsLayout->addWidget(tvresults, 1);

    // The five pages share one grid cell and so lie on top of each other; the page control has to
    // show one at a time.
    for (QWidget* panel : {pcsv, pcolumns, pfolders, poptions, presults})
        stack->addWidget(panel, 0, 0);
    // The order here must be that of SetSteps below, as a step's number is also its page's index.
    // StepChangeAllowed and ValidateButtons also test steps by number, so inserting a page means
    // changing them too.
    VaskPageControl1->SetPanelsList({"pcsv", "pcolumns", "pfolders", "poptions", "presults"});

    WizardStep1->SetSteps({QStringLiteral("Choose Input File"), QStringLiteral("Choose Columns"),
        QStringLiteral("Choose Input Folders"), QStringLiteral("Options"), QStringLiteral("Results")});
    WizardStep1->setFixedWidth(180);
    WizardStep1->SetPageControl(VaskPageControl1);
    WizardStep1->SetPrevious(bPrevious);
    WizardStep1->SetNext(bNext);
    WizardStep1->SetFinish(bFinish);
    WizardStep1->SetValidator(this);
    // Connected before the first UpdateButtons below, so that Next is already disabled when the
    // form opens with an empty path.
    ConnectGuarded(WizardStep1, &TWizardStep::ButtonsUpdated, this, &TfImportSuppInfo::ValidateButtons);

    auto* body = new QHBoxLayout;
    body->addWidget(WizardStep1);
    body->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {bPrevious, bNext, bFinish, bCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(532, 309);
    VaskPageControl1->SetPageIndex(0);
    WizardStep1->UpdateButtons();

    ConnectGuarded(bChooseCsv, &QPushButton::clicked, this, [this] { ChooseCsvFile(); });
    ConnectGuarded(edtcsv, &QLineEdit::textChanged, this, [this] { WizardStep1->UpdateButtons(); });
    ConnectGuarded(bCheckAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    ConnectGuarded(bUncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    ConnectGuarded(bAddFolder, &QPushButton::clicked, this, [this] { AddFolder(); });
    ConnectGuarded(bDeleteFolder, &QPushButton::clicked, this, [this] { DeleteFolder(); });
    // Finish only closes the form with mrOk. The import has already run on the move to the results
    // page, so neither this button nor Cancel writes or takes back anything.
    ConnectGuarded(bFinish, &QPushButton::clicked, this, [this] { done(mrOk); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each showing starts again at the first step with empty results, while the path, the column
// ticks, the folders and the overwrite choice stay from the last use.
void TfImportSuppInfo::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    WizardStep1->ResetActiveStep(0);
    VaskPageControl1->SetPageIndex(0);
    mresults->clear();
    tvresults->clear();
    const QString current = QDir::currentPath();
    // The folder list outlives a showing, so without this test the current folder would be added
    // again each time the form opens.
    if (clbFolders->findItems(current, Qt::MatchExactly).isEmpty())
        clbFolders->addItem(current);
    WizardStep1->UpdateButtons();
}

// Does the work that belongs to a move and answers whether it went through. The wizard has already
// set ActiveStep to the step being entered, and LastStep is the one being left. Moves such as 1 to
// 2 or 4 back to 3 do no work and are allowed; going 3 to 4 a second time imports again.
bool TfImportSuppInfo::StepChangeAllowed(TWizardStep&)
{
    bool ok = false;
    RunGuarded([this, &ok] {
        const int from = WizardStep1->LastStep();
        const int to = WizardStep1->ActiveStep();
        if (from == 0 && to == 1)
            ReadColumns();
        else if (from == 3 && to == 4)
            Import();
        // Reached only when nothing was thrown. An unreadable file leaves ok false, which refuses
        // the move and keeps the user on the step where the choice can be corrected.
        ok = true;
    });
    return ok;
}

void TfImportSuppInfo::ValidateButtons()
{
    // Only the first step is judged here; on the others Next stays as the wizard set it. isFile is
    // false for an empty path, a missing file and a folder, so typing a path enables Next once it
    // names a file.
    if (WizardStep1->ActiveStep() == 0)
        bNext->setEnabled(QFileInfo(edtcsv->text()).isFile());
}

void TfImportSuppInfo::ChooseCsvFile()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Comma Separated Variables (*.CSV *.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("CSV"));
    if (!edtcsv->text().isEmpty())
        dialog.selectFile(edtcsv->text());
    // Setting the text fires textChanged, which updates Next. Cancelling the dialog keeps the path
    // already there.
    if (ExecuteFileDialog(dialog) && !dialog.selectedFiles().isEmpty())
        edtcsv->setText(dialog.selectedFiles().constFirst());
}

void TfImportSuppInfo::FillColumns(const QStringList& columns)
{
    // The ticks must be saved before the list is cleared and restored once the new rows exist,
    // because clearing destroys them along with the rows.
    SaveCheckListBoxStates(*clbColumns);
    clbColumns->clear();
    for (const QString& column : columns)
        clbColumns->AddItem(column);
    RestoreCheckListBoxStates(*clbColumns, false);
}

void TfImportSuppInfo::ReadColumns()
{
    FillColumns(ReadSuppInfoCsv(edtcsv->text()).Columns());
}

void TfImportSuppInfo::CheckAll(bool checked)
{
    for (int i = 0; i < clbColumns->count(); ++i)
        clbColumns->SetChecked(i, checked);
}

void TfImportSuppInfo::AddFolder()
{
    if (BrowseFolder->Execute())
        clbFolders->addItem(BrowseFolder->Directory());
}

void TfImportSuppInfo::DeleteFolder()
{
    QListWidgetItem* chosen = clbFolders->currentItem();
    // A list can have a current item that is not selected, so both are tested; otherwise a folder
    // that is not highlighted could be removed.
    if (!chosen || !chosen->isSelected()) {
        ShowMessageBox(QStringLiteral("Please select a folder to remove."), MB_OK);
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list. The folder on disk is not touched.
    delete chosen;
}

void TfImportSuppInfo::Import()
{
    // The whole file is read before any record is touched.
    const TSuppInfoCsv csv = ReadSuppInfoCsv(edtcsv->text());
    // The file may have changed since its columns were first listed, so the rows are rebuilt from
    // this reading before their numbers are used as column numbers.
    FillColumns(csv.Columns());
    mresults->clear();
    tvresults->clear();

    TSuppInfoImportChoices choices;
    // Row numbers count from 0 at the first column after the file name. With the rows Age, Height
    // and Notes and the last two ticked, Columns becomes 1, 2.
    for (int i = 0; i < clbColumns->count(); ++i) {
        if (clbColumns->Checked(i))
            choices.Columns.push_back(i);
    }
    for (int i = 0; i < clbFolders->count(); ++i)
        choices.Folders.append(clbFolders->item(i)->text());
    choices.Overwrite = cboverwrite->isChecked();

    const TMainWindowBusy busy;
    const auto results = std::make_shared<TProcessUserMessageInTreeview>(
        *tvresults, nullptr, QStringLiteral("Results of loading"));
    QStringList memo;
    ImportSupplementalInformation(csv, choices, *results, memo);
    // The memo is filled in one go after the import returns; if the import throws, it stays empty
    // as cleared above.
    mresults->setPlainText(memo.join(QLatin1Char('\n')));
}
