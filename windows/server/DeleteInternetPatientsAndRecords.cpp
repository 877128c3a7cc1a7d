/*
 * Lets the user tick patients and records, confirm them in a second dialog, and remove them from
 * the personal-details file. Ticking spreads between the two lists: a patient takes its records
 * along, and a patient's last unticked record takes the patient. FIgnoreCheckNotifications keeps
 * these program-made ticks from spreading again. On delete, the ticked rows are copied to the
 * confirmation form and their ids collected, and after acceptance the ids go to
 * RemovePersonalDetails. The counts it reports stay in patientsdeleted and recordsdeleted.
 */
#include "windows/server/DeleteInternetPatientsAndRecords.h"

#include "foundation/core/TellUser.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FadingHint.h"
#include "foundation/ui/FormCache.h"
#include "server/InternetPersonalDetails.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsRemoval.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/InternetRecordList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// Builds a tab page with wrapped text above and below the list. Only the frame has a stretch
// factor, so it takes the spare height. The widgets start without parents and are adopted by the
// page through its layout.
QWidget* Page(QWidget* frame, const QString& text, const QString& footer)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* above = new QLabel(text);
    above->setWordWrap(true);
    layout->addWidget(above);
    layout->addWidget(frame, 1);
    auto* below = new QLabel(footer);
    below->setWordWrap(true);
    layout->addWidget(below);
    return page;
}

// The leading stretch pushes the buttons to the right. The row has no parent, so the caller must
// add it to a layout, which then owns it.
QHBoxLayout* ButtonRow(const std::vector<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// The row must exist, because topLevelItem answers null outside the list and the result is used at
// once.
bool Checked(const QTreeWidget* list, int row)
{
    return list->topLevelItem(row)->checkState(0) == Qt::Checked;
}

} // namespace

Tfdeleteinternetpatientsandrecordsconfirm::Tfdeleteinternetpatientsandrecordsconfirm(QWidget* parent)
    : TVaskForm(parent)
    , frPatients(new TfrInternetPatientList)
    , frRecords(new TfrInternetRecordList)
    , lpatientcaption(new QLabel(this))
    , lrecordcaption(new QLabel(this))
    , bok(new QPushButton(QStringLiteral("Remove Ticked Patients And Records"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Please confirm removal ..."));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(632, 453);
    frPatients->SetUseIncrementalSearch(false);
    frRecords->SetUseIncrementalSearch(false);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget;
    auto* lists = new QVBoxLayout(page);
    lists->addWidget(lpatientcaption);
    lists->addWidget(frPatients, 1);
    lists->addWidget(lrecordcaption);
    lists->addWidget(frRecords, 1);
    auto* warning = new QLabel(QStringLiteral("These changes cannot be undone"));
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    lists->addWidget(warning);
    pages->addTab(page, QStringLiteral("Confirm Removal"));
    // Enter cancels unless another button has the focus, so a stray key press does not confirm the
    // removal.
    bcancel->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(ButtonRow({bok, bcancel, bhelp}));
    BindHelpButton(bhelp);
    ConnectGuarded(bok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tfdeleteinternetpatientsandrecordsconfirm::~Tfdeleteinternetpatientsandrecordsconfirm() = default;

void Tfdeleteinternetpatientsandrecordsconfirm::initialise()
{
    SetHelpUrl(HelpPages::RemovePatientsAndRecords());
    frPatients->clearPatients();
    frRecords->clearRecords();
}

// The caller copies the rows in before showing the form, which is why they can be counted here.
// Clearing the lists at this point would lose them.
void Tfdeleteinternetpatientsandrecordsconfirm::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    const QString start = QStringLiteral("You have marked the following ");
    lpatientcaption->setText(
        start + QString::number(frPatients->Count()) + QStringLiteral(" patients for removal."));
    lrecordcaption->setText(
        start + QString::number(frRecords->Count()) + QStringLiteral(" records for removal."));
    frPatients->AutoSizeColumns();
    frRecords->AutoSizeColumns();
}

// Empties both lists as the dialog closes, so a caller must take what it needs from them before
// ShowModal returns.
void Tfdeleteinternetpatientsandrecordsconfirm::hideEvent(QHideEvent* event)
{
    frPatients->clearPatients();
    frRecords->clearRecords();
    TVaskForm::hideEvent(event);
}

Tfdeleteinternetpatientsandrecords::Tfdeleteinternetpatientsandrecords(QWidget* parent)
    : TVaskForm(parent)
    , frRecords(new TfrInternetRecordList)
    , frPatients(new TfrInternetPatientList)
    , bdelete(new QPushButton(QStringLiteral("Remove Ticked Patients and Records"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Remove patients / records from the patient details file"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(634, 455);
    frRecords->SetCheckBoxes(true);
    frPatients->SetCheckBoxes(true);
    auto* pcRecords = new QTabWidget;
    pcRecords->addTab(
        Page(frRecords,
            QStringLiteral("Please tick the records that you wish to delete. If you tick all the "
                           "records for a patient then the patient will automatically ticked as "
                           "well."),
            QStringLiteral("Any ticked records will be removed from your patient details file")),
        QStringLiteral("Delete Records"));
    auto* pcpatients = new QTabWidget;
    pcpatients->addTab(
        Page(frPatients,
            QStringLiteral("Please tick the patients that you wish to delete. Every time you tick "
                           "a patient any records for that patient will be automatically ticked "
                           "as well."),
            QStringLiteral("All ticked patients will be removed from your patient details file.")),
        QStringLiteral("Delete Patients"));
    bcancel->setDefault(true);
    auto* panels = new QHBoxLayout;
    panels->addWidget(pcpatients);
    panels->addWidget(pcRecords);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addLayout(ButtonRow({bdelete, bcancel, bhelp}));
    BindHelpButton(bhelp);
    ConnectGuarded(bdelete, &QPushButton::clicked, this, [this] { actnDeleteExecute(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged is emitted for changes made by the program as well as by the user, so both
    // handlers depend on FIgnoreCheckNotifications to tell them apart.
    ConnectGuarded(frPatients->lvpatients(), &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* item) { PatientChecked(item); });
    ConnectGuarded(frRecords->lvRecords(), &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* item) { RecordChecked(item); });
}

Tfdeleteinternetpatientsandrecords::~Tfdeleteinternetpatientsandrecords() = default;

// Zeroes the counts, so a dialog that is cancelled without a removal reports 0 and 0.
void Tfdeleteinternetpatientsandrecords::initialise()
{
    SetHelpUrl(HelpPages::RemovePatientsAndRecords());
    patientsdeleted = 0;
    recordsdeleted = 0;
}

void Tfdeleteinternetpatientsandrecords::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    FormShow();
}

void Tfdeleteinternetpatientsandrecords::hideEvent(QHideEvent* event)
{
    {
        // Keeps the tick handlers from passing anything on while the rows go away. The inner block
        // restores the flag before the base class handles the event.
        const QScopedValueRollback ignore(FIgnoreCheckNotifications, true);
        frPatients->clearPatients();
        frRecords->clearRecords();
    }
    TVaskForm::hideEvent(event);
}

// Lists everything afresh each time the form is shown, so ticks from an earlier showing are gone.
// Records are listed only when the patients could be, and otherwise that list stays empty. The
// flag covers just the refill, and the button state is worked out from the finished lists.
void Tfdeleteinternetpatientsandrecords::FormShow()
{
    {
        const QScopedValueRollback ignore(FIgnoreCheckNotifications, true);
        frPatients->clearPatients();
        frRecords->clearRecords();
        if (frPatients->listPatients(nullptr))
            frRecords->listRecords(nullptr);
    }
    frPatients->AutoSizeColumns();
    frRecords->AutoSizeColumns();
    actnDeleteUpdate();
}

// Either list is enough, since single records can be removed while their patient stays.
void Tfdeleteinternetpatientsandrecords::actnDeleteUpdate()
{
    bdelete->setEnabled(frRecords->anyChecked() || frPatients->anyChecked());
}

// Ticks the remaining records of a patient just ticked. With three records of which one is already
// ticked, two are ticked here, the list scrolls to the first of them and the hint says 2.
// Unticking a patient is not passed on, so its records keep their ticks.
void Tfdeleteinternetpatientsandrecords::PatientChecked(QTreeWidgetItem* item)
{
    actnDeleteUpdate();
    if (FIgnoreCheckNotifications || item->checkState(0) != Qt::Checked)
        return;
    // Each setCheckState below calls RecordChecked at once. With the flag set it only refreshes
    // the button and returns, instead of searching the list again for every record.
    const QScopedValueRollback ignore(FIgnoreCheckNotifications, true);
    // The cast is unchecked, so rows of this list must be TInternetListItem objects. The same
    // holds in RecordChecked.
    const int32_t patient = static_cast<const TInternetListItem*>(item)->Details().InternetPatientId;
    QTreeWidget* records = frRecords->lvRecords();
    int ticked = 0;
    for (int i = 0; i < records->topLevelItemCount(); ++i) {
        if (frRecords->getPersonalDetails(i)->InternetPatientId != patient || Checked(records, i))
            continue;
        records->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // Only the first record ticked scrolls the list, so the later ones do not move it away
        // again.
        if (ticked++ == 0)
            frRecords->scrollToTop(i);
    }
    actnDeleteUpdate();
    if (ticked > 0)
        GetFadingHint().Show(
            QString::number(ticked) + QStringLiteral(" records for this patient have also been ticked."),
            frRecords);
}

// Ticks the patient once no record of theirs is left unticked. With three records, the first two
// ticks end in the loop at a record still unticked, and the third gets through to the patient.
// Unticking a record changes nothing in the patient list.
void Tfdeleteinternetpatientsandrecords::RecordChecked(QTreeWidgetItem* item)
{
    actnDeleteUpdate();
    if (FIgnoreCheckNotifications || item->checkState(0) != Qt::Checked)
        return;
    const QScopedValueRollback ignore(FIgnoreCheckNotifications, true);
    const int32_t patient = static_cast<const TInternetListItem*>(item)->Details().InternetPatientId;
    const QTreeWidget* records = frRecords->lvRecords();
    for (int i = 0; i < records->topLevelItemCount(); ++i)
        if (frRecords->getPersonalDetails(i)->InternetPatientId == patient && !Checked(records, i))
            return;
    // A negative row means the patient is not listed. A patient already ticked needs neither the
    // scroll nor the hint.
    const int row = frPatients->findPatientInList(patient);
    if (row < 0 || Checked(frPatients->lvpatients(), row))
        return;
    frPatients->lvpatients()->topLevelItem(row)->setCheckState(0, Qt::Checked);
    frPatients->scrollToTop(row);
    actnDeleteUpdate();
    GetFadingHint().Show(QStringLiteral("Patient also ticked"), frPatients);
}

// Carries out the removal after confirmation. The button state is refreshed and tested first, so a
// direct call with nothing ticked does nothing.
void Tfdeleteinternetpatientsandrecords::actnDeleteExecute()
{
    actnDeleteUpdate();
    if (!bdelete->isEnabled())
        return;
    TFormLease<Tfdeleteinternetpatientsandrecordsconfirm> confirm;
    frPatients->copyCheckedPatients(confirm->Patients());
    frRecords->copyCheckedRecords(confirm->Records());
    // Takes down a hint from recent ticking before the confirmation appears.
    GetFadingHint().HideNow();
    // The ids are gathered before ShowModal because the confirmation form clears its lists when it
    // hides. Reading them afterwards would find no rows.
    std::vector<int32_t> patients;
    for (int i = 0; i < confirm->Patients().Count(); ++i)
        patients.push_back(confirm->Patients().getPersonalDetails(i)->InternetPatientId);
    std::vector<int32_t> records;
    for (int i = 0; i < confirm->Records().Count(); ++i)
        records.push_back(confirm->Records().getPersonalDetails(i)->InternetRecordId);
    // Declining returns to this dialog, which is still open with its ticks in place.
    if (confirm->ShowModal() != QDialog::Accepted)
        return;
    const IProcessUserMessagePtr popups = PopupUserMessages();
    TPersonalDetailsRemoval removed;
    const bool done = RemovePersonalDetails(
        ProgramOptions().InternetPersonalDetailsFilename(), patients, records, popups.get(), removed);
    // Stored before the result is tested, so the counts reflect what the removal reported even
    // when it failed.
    patientsdeleted = removed.patientsdeleted;
    recordsdeleted = removed.recordsdeleted;
    // A failed removal leaves the dialog open, and no success message is shown.
    if (!done)
        return;
    TellUser(popups.get(),
        QString::number(patientsdeleted) + QStringLiteral(" patients and ") + QString::number(recordsdeleted)
            + QStringLiteral(" records successfully removed from your patient details file."));
    accept();
}

// Asks for the file first, with pop-ups for its messages, so the dialog does not open when there
// is no file to remove from.
void ShowDeleteInternetPatientsAndRecords()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!PersonalDetailsFileExists(ProgramOptions().InternetPersonalDetailsFilename(), popups.get()))
        return;
    TFormLease<Tfdeleteinternetpatientsandrecords> form;
    form->ShowModal();
}
