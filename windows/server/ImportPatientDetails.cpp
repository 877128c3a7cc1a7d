/*
 * Leads the user through merging another personal-details file into their own, in four wizard
 * steps. Leaving the first step reads both files and fills two lists of conflicts; leaving the
 * patient conflicts performs the import with the ticked rows and fills the results. TWizardStep
 * drives the pages and asks StepChangeAllowed about each change, so reading and importing happen
 * there and not in button handlers. FImport carries the conflicts from the reading to the import,
 * and ClearLists empties it together with the lists that show them.
 */
#include "windows/server/ImportPatientDetails.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/WizardStep.h"
#include "record/DMYDates.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsImport.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/InternetRecordList.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace {

QLabel* WrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// "imported (current)".
QString Both(const QString& imported, const QString& current)
{
    // An imported "Smyth" against a current "Smith" gives "Smyth (Smith)". An empty value simply
    // leaves its side blank, as in "Smyth ()".
    return imported + QStringLiteral(" (") + current + u')';
}

// The ids of the ticked rows, by the list's own kind of id.
template <class Id> std::set<int32_t> TickedIds(const TfrInternetList& list, Id id)
{
    // The id is passed as a pointer to a member, so one loop serves both record ids and patient
    // ids. Row i of the tree must match getPersonalDetails(i). The set keeps a repeated id once,
    // and is empty when nothing is ticked.
    std::set<int32_t> ids;
    for (int i = 0; i < list.Count(); ++i)
        if (list.List()->topLevelItem(i)->checkState(0) == Qt::Checked)
            ids.insert(list.getPersonalDetails(i)->*id);
    return ids;
}

} // namespace

// The four lists start without a parent and are adopted by their page's layout. FImport is created
// once and then only cleared, so the other methods use it without a null check.
Tfimportpatientdetails::Tfimportpatientdetails(QWidget* parent)
    : TVaskForm(parent)
    , wizard(new TWizardStep(this))
    , pcexport(new QTabWidget(this))
    , edtpersonalfile(new QLineEdit(this))
    , sbchoosepersonalfile(new QPushButton(QStringLiteral("..."), this))
    , lExistingPatientDetailsFilename(new QLabel(this))
    , frRecordConflicts(new TfrInternetRecordList)
    , frPatientConflicts(new TfrInternetPatientList)
    , frRecordResults(new TfrInternetRecordList)
    , frPatientResults(new TfrInternetPatientList)
    , bprevious(new QPushButton(QStringLiteral("Previous"), this))
    , bnext(new QPushButton(QStringLiteral("Next"), this))
    , bfinish(new QPushButton(QStringLiteral("Finish"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
    , FImport(std::make_unique<TPersonalDetailsImport>())
{
    setWindowTitle(QStringLiteral("Import Patient Details"));
    resize(720, 480);
    // Only the conflict lists get tick boxes, as these are the lists TickedIds reads; the result
    // lists just display what was imported.
    frRecordConflicts->SetCheckBoxes(true);
    frPatientConflicts->SetCheckBoxes(true);
    frRecordResults->SetUseIncrementalSearch(false);
    frPatientResults->SetUseIncrementalSearch(false);

    auto* chooseFile = new QWidget;
    auto* choose = new QVBoxLayout(chooseFile);
    choose->addWidget(new QLabel(QStringLiteral("Patient details file to import")));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtpersonalfile, 1);
    sbchoosepersonalfile->setFixedWidth(30);
    fileRow->addWidget(sbchoosepersonalfile);
    choose->addLayout(fileRow);
    choose->addSpacing(12);
    choose->addWidget(new QLabel(QStringLiteral("Your patient details file")));
    lExistingPatientDetailsFilename->setWordWrap(true);
    choose->addWidget(lExistingPatientDetailsFilename);
    choose->addStretch();
    pcexport->addTab(chooseFile, QStringLiteral("Choose File"));

    auto* precordconflicts = new QWidget;
    auto* records = new QVBoxLayout(precordconflicts);
    records->addWidget(WrappedLabel(
        QStringLiteral("These records are in both patient details files and are different. Please "
                       "tick the ones that you wish to replace from the imported file. ")));
    records->addWidget(frRecordConflicts, 1);
    records->addWidget(WrappedLabel(
        QStringLiteral("The values in brackets are your current details that will be replaced.")));
    pcexport->addTab(precordconflicts, QStringLiteral("Record Conflicts"));

    auto* ppatientconflicts = new QWidget;
    auto* patients = new QVBoxLayout(ppatientconflicts);
    patients->addWidget(WrappedLabel(
        QStringLiteral("These patients are in both patient details files and are different. Please "
                       "tick the ones that you wish to replace from the imported file.")));
    patients->addWidget(frPatientConflicts, 1);
    patients->addWidget(WrappedLabel(
        QStringLiteral("The values in brackets are your current details that will be replaced.")));
    patients->addWidget(WrappedLabel(QStringLiteral("Please click \"Next\" to import the details.")));
    pcexport->addTab(ppatientconflicts, QStringLiteral("Patient Conflicts"));

    auto* presults = new QWidget;
    auto* results = new QVBoxLayout(presults);
    results->addWidget(new QLabel(QStringLiteral("Patients imported")));
    results->addWidget(frPatientResults, 1);
    results->addWidget(new QLabel(QStringLiteral("Records imported")));
    results->addWidget(frRecordResults, 1);
    pcexport->addTab(presults, QStringLiteral("Results"));
    // With the tab bar hidden the user cannot click from page to page and so pass by the reading
    // and importing tied to the wizard's steps.
    pcexport->tabBar()->hide();

    wizard->setFixedWidth(165);
    // The names stand in the same order as the tabs added above. A new step needs its name and its
    // tab at the same position, and the comparisons in StepChangeAllowed must be looked at too.
    wizard->SetSteps({QStringLiteral("Choose File"), QStringLiteral("Record Conflicts"),
        QStringLiteral("Patient Conflicts"), QStringLiteral("Results")});
    wizard->SetPrevious(bprevious);
    wizard->SetNext(bnext);
    wizard->SetFinish(bfinish);
    wizard->SetWinPageControl(pcexport);
    wizard->SetValidator(this);
    // The wizard works out the buttons itself, and this signal lets wizardValidate add the
    // dialog's own rule for Next on the first step.
    ConnectGuarded(wizard, &TWizardStep::ButtonsUpdated, this, &Tfimportpatientdetails::wizardValidate);
    bnext->setDefault(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(wizard);
    middle->addWidget(pcexport, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bprevious, bnext, bfinish, bcancel, bhelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    BindHelpButton(bhelp);

    // Finish only closes the dialog, because the import was already made on the way to the
    // results. Cancel likewise undoes nothing that has been imported.
    ConnectGuarded(bfinish, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    // Typing does not touch Next directly: UpdateButtons makes the wizard signal ButtonsUpdated,
    // and wizardValidate then checks the text.
    ConnectGuarded(edtpersonalfile, &QLineEdit::textChanged, this, [this] { wizard->UpdateButtons(); });
    ConnectGuarded(sbchoosepersonalfile, &QPushButton::clicked, this, [this] {
        QFileDialog& dialog = OpenKPDDialog();
        if (ExecuteFileDialog(dialog) && !dialog.selectedFiles().isEmpty())
            edtpersonalfile->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    });
}

Tfimportpatientdetails::~Tfimportpatientdetails() = default;

void Tfimportpatientdetails::initialise()
{
    SetHelpUrl(HelpPages::ImportPatientDetails());
    // ClearLists leaves the result lists alone, so they are emptied separately here; otherwise a
    // reused form would still hold the results of its last import.
    ClearLists();
    frRecordResults->clearRecords();
    frPatientResults->clearPatients();
}

void Tfimportpatientdetails::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    SetHelpUrl(HelpPages::ImportPatientDetails());
    // The name is read at each showing, so a reused dialog shows the file currently set in the
    // options.
    lExistingPatientDetailsFilename->setText(
        QDir::toNativeSeparators(ProgramOptions().InternetPersonalDetailsFilename()));
    // Back to the first step without running the step rules.
    wizard->ResetActiveStep(stChooseFile);
    // The box for the file to import keeps its text between uses, so Next has to be worked out
    // again from what it holds.
    wizard->UpdateButtons();
}

void Tfimportpatientdetails::hideEvent(QHideEvent* event)
{
    // The conflicts and the data read go as soon as the dialog hides. The result rows stay until
    // the next initialise or the next successful import.
    ClearLists();
    TVaskForm::hideEvent(event);
}

// The import data and both conflict lists are emptied together, because a ticked row means
// something only for the reading that produced it.
void Tfimportpatientdetails::ClearLists()
{
    FImport->Clear();
    frRecordConflicts->clearRecords();
    frPatientConflicts->clearPatients();
}

void Tfimportpatientdetails::wizardValidate()
{
    // On the other steps Next stays as the wizard set it. A name of spaces only counts as none,
    // matching the trim in ReadFiles.
    if (wizard->ActiveStep() == stChooseFile)
        bnext->setEnabled(!edtpersonalfile->text().trimmed().isEmpty());
}

// ActiveStep is already the step being entered and LastStep the one being left; returning false
// refuses the change. Next on the first page, for example, arrives with last as stChooseFile and
// step as stRecordConflicts, and so runs ReadFiles. Moving between the two conflict pages matches
// no rule and is allowed.
bool Tfimportpatientdetails::StepChangeAllowed(TWizardStep&)
{
    const int step = wizard->ActiveStep();
    const int last = wizard->LastStep();
    if (last == stChooseFile && step == stRecordConflicts)
        return ReadFiles();
    if (last == stPatientConflicts && step == stResults)
        return ImportDetails();
    // After an import the conflict lists are empty, so going back from the results leads to the
    // first step and not to a blank conflict page. A move that already ends at the first step is
    // left alone.
    if (last == stResults && step < last && step != stChooseFile)
        wizard->SetActiveStep(stChooseFile);
    return true;
}

// Runs each time the user goes forward from the first step, so returning there and pressing Next
// reads the files again and loses earlier ticks. The old lists are cleared before reading, so a
// failed reading leaves them empty and the user on the first step.
bool Tfimportpatientdetails::ReadFiles()
{
    ClearLists();
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!FImport->Read(edtpersonalfile->text().trimmed(), ProgramOptions().InternetPersonalDetailsFilename(),
            popups.get()))
        return false;
    for (const TPersonalDetailsImport::TConflict& conflict : FImport->RecordConflicts()) {
        // The row is made from the current entry, and then the two date cells are rewritten to
        // show the imported date with the current one in brackets. Only the displayed text
        // changes, not the entry.
        QTreeWidgetItem* row = frRecordConflicts->AddRecord(*conflict.Current);
        row->setText(3,
            Both(
                DateToDMYString(conflict.Imported->StartDate), DateToDMYString(conflict.Current->StartDate)));
        row->setText(
            4, Both(DateToDMYString(conflict.Imported->EndDate), DateToDMYString(conflict.Current->EndDate)));
    }
    for (const TPersonalDetailsImport::TConflict& conflict : FImport->PatientConflicts()) {
        // Patient rows work the same way, with the pair shown in each of the columns 0 to 3:
        // patient id, first name, family name and date of birth.
        QTreeWidgetItem* row = frPatientConflicts->AddPatient(*conflict.Current);
        row->setText(1, Both(conflict.Imported->FirstName, conflict.Current->FirstName));
        row->setText(2, Both(conflict.Imported->FamilyName, conflict.Current->FamilyName));
        row->setText(0, Both(conflict.Imported->PatientId, conflict.Current->PatientId));
        row->setText(
            3, Both(DateToDMYString(conflict.Imported->DOB), DateToDMYString(conflict.Current->DOB)));
    }
    // The widths are fitted after the cells are rewritten, since the paired texts are longer than
    // the single values the rows began with.
    frRecordConflicts->AutoSizeColumns();
    frPatientConflicts->AutoSizeColumns();
    return true;
}

bool Tfimportpatientdetails::ImportDetails()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    // Only ticked conflicts are named, by record id and by patient id separately. On failure the
    // method returns before any list is touched, so the ticks are still there for another try.
    if (!FImport->Import(ProgramOptions().InternetPersonalDetailsFilename(),
            TickedIds(*frRecordConflicts, &TInternetPersonalDetails::InternetRecordId),
            TickedIds(*frPatientConflicts, &TInternetPersonalDetails::InternetPatientId), popups.get()))
        return false;
    // The user may go back and import a second file in the same showing, so the rows of the
    // earlier import are removed first.
    frRecordResults->clearRecords();
    frPatientResults->clearPatients();
    for (int i = 0; i < FImport->RecordsImported().Count(); ++i)
        frRecordResults->AddRecord(*FImport->RecordsImported().getByIndex(i));
    for (int i = 0; i < FImport->PatientsImported().Count(); ++i)
        frPatientResults->AddPatient(*FImport->PatientsImported().getByIndex(i));
    frRecordResults->AutoSizeColumns();
    frPatientResults->AutoSizeColumns();
    // This must come after the loops above, because they read the imported entries from FImport,
    // which is cleared here.
    ClearLists();
    return true;
}

void ShowImportPatientDetails()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    // Both checks must pass before the form is leased; a failure ends the command without showing
    // the dialog. The dialog does not receive this name but reads the option again for itself.
    if (!CheckPersonalDetailsFile(fileName, popups.get())
        || !PersonalDetailsFileExists(fileName, popups.get()))
        return;
    TFormLease<Tfimportpatientdetails> form;
    form->ShowModal();
}
