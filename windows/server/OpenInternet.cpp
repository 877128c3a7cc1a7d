/*
 * Lets the user pick server records and opens them. In simple mode the dialog lists the whole
 * personal-details file; in advanced mode each search writes its hits to the hidden list lvNew,
 * and CombineLists merges them into frRecords as the radio buttons say. UpdateActions decides
 * which buttons may run, and the searches lean on it to keep empty input out. actnOpenExecute
 * copies the selected rows into FPersonalDetails before the dialog closes, because hiding empties
 * the three lists; OpenRecordsFromServer then takes those details from the form and loads the
 * records.
 */
#include "windows/server/OpenInternet.h"

#include "foundation/core/DateTime.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "server/CallEngine.h"
#include "server/RecordSearchRequests.h"
#include "server/ServiceLocator.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetRecordList.h"
#include "windows/server/OpenInternetProgress.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace {

// Lower end of the pickers' range. UpdateActions treats a From date lying on it as no date at all.
const QDate FirstPickerDate(1899, 12, 30);
// The missing date of the personal details.
const QDate MissingDate(3000, 1, 1);

TDateTime PickerDate(const QDateEdit& picker)
{
    const QDate date = picker.date();
    return EncodeDate(date.year(), date.month(), date.day());
}

QDateEdit* DatePicker(const QDate& date, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setDateRange(FirstPickerDate, MissingDate);
    picker->setDate(date);
    return picker;
}

TfrInternetRecordList* RecordFrame(QWidget* parent)
{
    auto* frame = new TfrInternetRecordList(parent);
    frame->SetMultiSelect(true);
    frame->SetUseIncrementalSearch(false);
    return frame;
}

} // namespace

Tfopeninternet::Tfopeninternet(QWidget* parent)
    : TVaskForm(parent)
    , psimple(new QWidget(this))
    , lsimple(new QLabel(
          QStringLiteral(
              "All of the records in your patient details file are shown in the list below. Select then "
              "ones you want and then click \"Open\", or double click on a record. To see more advanced "
              "searching options please click on the \"Advanced\" button at the bottom of the page."),
          psimple))
    , frRecordsSimple(RecordFrame(psimple))
    , padvanced(new QWidget(this))
    , pcSearch(new QTabWidget(padvanced))
    , edtPID(new QLineEdit)
    , bSearchByID(new QPushButton(QStringLiteral("Go")))
    , edtFamilyName(new QLineEdit)
    , edtFirstName(new QLineEdit)
    , bSearchByName(new QPushButton(QStringLiteral("Go")))
    , edtCompany(new QLineEdit)
    , bSearchByCompany(new QPushButton(QStringLiteral("Go")))
    , dtpFrom(DatePicker(QDate(1900, 1, 1), nullptr))
    , dtpTo(DatePicker(MissingDate, nullptr))
    , bSearchByDate(new QPushButton(QStringLiteral("Go")))
    , mpidlist(new QPlainTextEdit)
    , bpidlist(new QPushButton(QStringLiteral("Go")))
    , bSearchByUserID(new QPushButton(QStringLiteral("Go")))
    , rbNewList(new QRadioButton(QStringLiteral("Start a new list")))
    , rbAdd(new QRadioButton(QStringLiteral("Add to the list")))
    , rbRemoveNonMatching(new QRadioButton(QStringLiteral("Remove non matching items from list")))
    , rbRemoveMatching(new QRadioButton(QStringLiteral("Remove matching items from list")))
    , frRecords(RecordFrame(padvanced))
    , lvNew(RecordFrame(this))
    , bOpen(new QPushButton(QStringLiteral("Open"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bHelp(new QPushButton(QStringLiteral("Help"), this))
    , bMode(new QPushButton(QStringLiteral("Advanced"), this))
{
    setWindowTitle(QStringLiteral("Open file(s)"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(444, 546);
    // lvNew gets no place in a layout and stays hidden: it only holds the hits of one search until
    // CombineLists has merged them.
    lvNew->hide();

    lsimple->setWordWrap(true);
    auto* simple = new QVBoxLayout(psimple);
    simple->setContentsMargins(0, 0, 0, 0);
    simple->addWidget(lsimple);
    simple->addWidget(frRecordsSimple, 1);

    auto* name = new QWidget;
    auto* nameForm = new QFormLayout(name);
    nameForm->setContentsMargins(0, 0, 0, 0);
    nameForm->addRow(QStringLiteral("Family Name"), edtFamilyName);
    nameForm->addRow(QStringLiteral("First Name"), edtFirstName);
    auto* dates = new QWidget;
    auto* dateForm = new QFormLayout(dates);
    dateForm->setContentsMargins(0, 0, 0, 0);
    dateForm->addRow(QStringLiteral("Start date after"), dtpFrom);
    dateForm->addRow(QStringLiteral("End date before"), dtpTo);
    mpidlist->setMaximumHeight(60);
    pcSearch->addTab(
        SearchTab(QStringLiteral("Search by Patient ID"), edtPID, bSearchByID), QStringLiteral("PID"));
    pcSearch->addTab(
        SearchTab(QStringLiteral("Search by Patient Name"), name, bSearchByName), QStringLiteral("Name"));
    pcSearch->addTab(SearchTab(QStringLiteral("Search by Company Name"), edtCompany, bSearchByCompany),
        QStringLiteral("Company"));
    pcSearch->addTab(SearchTab(QStringLiteral("Search for records in date range"), dates, bSearchByDate),
        QStringLiteral("Date"));
    pcSearch->addTab(SearchTab(QStringLiteral("Search by List of Patient ID's"), mpidlist, bpidlist),
        QStringLiteral("PID List"));
    pcSearch->addTab(
        SearchTab(QStringLiteral("Search for records that I have worked on"), nullptr, bSearchByUserID),
        QStringLiteral("Mine"));

    auto* pfilter = new QGroupBox(padvanced);
    auto* filter = new QVBoxLayout(pfilter);
    filter->setSpacing(2);
    for (QRadioButton* choice : {rbNewList, rbAdd, rbRemoveNonMatching, rbRemoveMatching})
        filter->addWidget(choice);
    auto* advanced = new QVBoxLayout(padvanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    advanced->addWidget(pcSearch);
    advanced->addWidget(pfilter);
    advanced->addWidget(frRecords, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bMode);
    buttons->addStretch();
    buttons->addWidget(bOpen);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(psimple, 1);
    layout->addWidget(padvanced, 1);
    layout->addLayout(buttons);
    bOpen->setDefault(true);
    BindHelpButton(bHelp);

    ConnectGuarded(bMode, &QPushButton::clicked, this, [this] { actnAdvancedModeExecute(); });
    ConnectGuarded(bOpen, &QPushButton::clicked, this, [this] { actnOpenExecute(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(bSearchByID, &QPushButton::clicked, this, [this] { actnSearchByIDExecute(); });
    ConnectGuarded(bSearchByName, &QPushButton::clicked, this, [this] { actnSearchByNameExecute(); });
    ConnectGuarded(bSearchByCompany, &QPushButton::clicked, this, [this] { actnSearchByCompanyExecute(); });
    ConnectGuarded(bSearchByDate, &QPushButton::clicked, this, [this] { actnSearchByDateExecute(); });
    ConnectGuarded(bpidlist, &QPushButton::clicked, this, [this] { actnpidlistExecute(); });
    ConnectGuarded(bSearchByUserID, &QPushButton::clicked, this, [this] { actnSearchByUserIDExecute(); });
    // Enter in a search box runs that tab's Go when it may run.
    const auto enterRuns = [this](QLineEdit* edit, QPushButton* go) {
        ConnectGuarded(edit, &QLineEdit::returnPressed, this, [go] {
            if (go->isEnabled())
                go->click();
        });
    };
    enterRuns(edtPID, bSearchByID);
    enterRuns(edtFamilyName, bSearchByName);
    enterRuns(edtFirstName, bSearchByName);
    enterRuns(edtCompany, bSearchByCompany);
    for (QLineEdit* edit : {edtPID, edtFamilyName, edtFirstName, edtCompany})
        ConnectGuarded(edit, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    for (QDateEdit* picker : {dtpFrom, dtpTo})
        ConnectGuarded(picker, &QDateEdit::dateChanged, this, [this] { UpdateActions(); });
    ConnectGuarded(mpidlist, &QPlainTextEdit::textChanged, this, [this] { UpdateActions(); });
    // Both lists are wired alike, since either can be the current one; actnOpenExecute and
    // UpdateActions ask frRecordsCurrent which it is.
    for (TfrInternetRecordList* frame : {frRecordsSimple, frRecords}) {
        ConnectGuarded(frame, &TfrInternetList::Chosen, this, &Tfopeninternet::actnOpenExecute);
        ConnectGuarded(
            frame->lvRecords(), &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    }
}

Tfopeninternet::~Tfopeninternet() = default;

// The input widgets arrive without a parent; adding the finished row to the tab's layout makes the
// tab their owner. A null inputs, as for the "Mine" tab, is replaced by a stretch that keeps the
// Go button at the right.
QWidget* Tfopeninternet::SearchTab(const QString& heading, QWidget* inputs, QPushButton* go)
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(heading, tab));
    auto* row = new QHBoxLayout;
    if (inputs)
        row->addWidget(inputs, 1);
    else
        row->addStretch();
    row->addWidget(go, 0, Qt::AlignBottom);
    layout->addLayout(row);
    return tab;
}

void Tfopeninternet::initialise()
{
    SetHelpUrl(HelpPages::OpenFromServer());
    FPersonalDetails.Clear();
    // actnAdvancedModeExecute toggles the mode, so setting dmAdvanced first makes the call end in
    // dmSimple, with the button text and the two panels to match.
    FDialogMode = dmAdvanced;
    actnAdvancedModeExecute();
    for (QLineEdit* edit : {edtPID, edtFamilyName, edtFirstName, edtCompany})
        edit->clear();
    mpidlist->clear();
    dtpFrom->setDate(QDate(1900, 1, 1));
    dtpTo->setDate(MissingDate);
    rbNewList->setChecked(true);
    UpdateActions();
}

void Tfopeninternet::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    FormShow();
}

void Tfopeninternet::hideEvent(QHideEvent* event)
{
    frRecordsSimple->clearRecords();
    frRecords->clearRecords();
    lvNew->clearRecords();
    TVaskForm::hideEvent(event);
}

void Tfopeninternet::FormShow()
{
    pcSearch->setCurrentIndex(0);
    frRecordsSimple->listRecords(nullptr);
    frRecordsSimple->FitColumns();
    UpdateActions();
}

TfrInternetRecordList* Tfopeninternet::frRecordsCurrent() const
{
    // A selection left in the list of the other mode does not count for Open.
    return FDialogMode == dmSimple ? frRecordsSimple : frRecords;
}

void Tfopeninternet::actnAdvancedModeExecute()
{
    FDialogMode = FDialogMode == dmSimple ? dmAdvanced : dmSimple;
    const bool simple = FDialogMode == dmSimple;
    bMode->setText(simple ? QStringLiteral("Advanced") : QStringLiteral("Simple"));
    psimple->setVisible(simple);
    padvanced->setVisible(!simple);
    UpdateActions();
}

// Has to run after a change of input, selection or mode. An empty text is contained in any other,
// so a search by an empty ID or company would match the whole file; the disabled button rules that
// out.
void Tfopeninternet::UpdateActions()
{
    bSearchByID->setEnabled(!edtPID->text().isEmpty());
    bSearchByName->setEnabled(!edtFamilyName->text().isEmpty() || !edtFirstName->text().isEmpty());
    bSearchByCompany->setEnabled(!edtCompany->text().isEmpty());
    // The starting dates are 1 January 1900, which lies after 30 December 1899, and 1 January
    // 3000, which is not below the missing date. Go therefore stays disabled until the To date is
    // moved earlier.
    bSearchByDate->setEnabled(dtpFrom->date() > FirstPickerDate && dtpTo->date() < MissingDate);
    bpidlist->setEnabled(!mpidlist->toPlainText().isEmpty());
    bOpen->setEnabled(frRecordsCurrent()->anySelected());
}

void Tfopeninternet::SetCombination(TCombination combination)
{
    // Indexed by combination, so the order here has to follow the values of TCombination.
    QRadioButton* const buttons[] = {rbNewList, rbAdd, rbRemoveNonMatching, rbRemoveMatching};
    buttons[combination]->setChecked(true);
}

// The filter has done its work when this returns, which is why the callers may capture their local
// variables by reference. The merge needs the finished listing, and the sort comes after the merge
// because new rows are appended at the end.
void Tfopeninternet::SearchLocal(const TFilter& filter)
{
    lvNew->listRecords(filter);
    CombineLists();
    frRecords->Sort();
    frRecords->FitColumns();
}

void Tfopeninternet::actnSearchByIDExecute()
{
    const QString pid = edtPID->text();
    SearchLocal(
        [&pid](const TInternetPersonalDetails& d) { return d.PatientId.contains(pid, Qt::CaseInsensitive); });
}

void Tfopeninternet::actnSearchByNameExecute()
{
    const QString family = edtFamilyName->text();
    const QString first = edtFirstName->text();
    // An empty box sets no condition, and two filled boxes must both match: "smi" with no first
    // name finds each Smith. The button is disabled while both are empty.
    SearchLocal([&](const TInternetPersonalDetails& d) {
        return (family.isEmpty() || d.FamilyName.contains(family, Qt::CaseInsensitive))
            && (first.isEmpty() || d.FirstName.contains(first, Qt::CaseInsensitive));
    });
}

void Tfopeninternet::actnSearchByCompanyExecute()
{
    const QString company = edtCompany->text();
    SearchLocal([&company](const TInternetPersonalDetails& d) {
        return d.workplace.contains(company, Qt::CaseInsensitive);
    });
}

void Tfopeninternet::actnSearchByDateExecute()
{
    const TDateTime from = PickerDate(*dtpFrom);
    const TDateTime to = PickerDate(*dtpTo);
    // Both limits count as inside, and the record must lie wholly between them. A record whose end
    // date is the missing date cannot pass, because To lies below that date whenever the button is
    // enabled.
    SearchLocal(
        [from, to](const TInternetPersonalDetails& d) { return d.StartDate >= from && d.EndDate <= to; });
}

void Tfopeninternet::actnpidlistExecute()
{
    // A run of separators counts as one: "12, 15", a blank line and "7" give 12, 15 and 7. The box
    // is then rewritten to show the IDs searched for, one on each line.
    static const QRegularExpression separators(QStringLiteral("[ ,\r\n\t]+"));
    const QStringList ids = mpidlist->toPlainText().split(separators, Qt::SkipEmptyParts);
    mpidlist->setPlainText(ids.join(u'\n'));
    // The whole ID has to match here, unlike in the search by ID: 1 does not find 12. Input made
    // only of separators gives no IDs and so no hits.
    SearchLocal([&ids](const TInternetPersonalDetails& d) {
        const QString id = d.PatientId.trimmed();
        return std::any_of(ids.begin(), ids.end(),
            [&id](const QString& line) { return line.compare(id, Qt::CaseInsensitive) == 0; });
    });
}

void Tfopeninternet::actnSearchByUserIDExecute()
{
    TTarvoServerAsyncCall call(PopupUserMessages(), TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallListRecordsByCurrentUser>(std::make_shared<TListRecordsInFrame>(*lvNew)),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(this);
    // On failure frRecords stays as it was, and whatever reached lvNew is dropped without a merge.
    if (call.WasCallSuccessfull()) {
        CombineLists();
        frRecords->Sort();
        frRecords->FitColumns();
    } else
        lvNew->clearRecords();
}

// Rows are compared by server record id. With 1, 2, 3 in frRecords and 2, 4 found, a new list
// becomes 2, 4; adding gives 1, 2, 3, 4; removing non-matching rows leaves 2, and removing
// matching rows leaves 1, 3. Without hits, the first and third choices empty frRecords and the
// other two leave it unchanged.
void Tfopeninternet::CombineLists()
{
    std::set<int32_t> found;
    for (int i = 0; i < lvNew->Count(); ++i)
        found.insert(lvNew->getPersonalDetails(i)->InternetRecordId);
    if (rbNewList->isChecked() || rbAdd->isChecked()) {
        if (rbNewList->isChecked())
            frRecords->clearRecords();
        for (int i = 0; i < lvNew->Count(); ++i) {
            const TInternetPersonalDetails& details = *lvNew->getPersonalDetails(i);
            // The lookup also covers rows added earlier in this loop, so an id found twice is
            // listed once.
            if (frRecords->indexofRecordId(details.InternetRecordId) < 0)
                frRecords->AddRecord(details);
        }
    } else {
        const bool keepMatching = rbRemoveNonMatching->isChecked();
        // Runs from the last row to the first, because removing a row moves up those after it.
        // With keepMatching true a row that was not found is removed; with false, one that was
        // found.
        for (int i = frRecords->Count() - 1; i >= 0; --i)
            if (found.contains(frRecords->getPersonalDetails(i)->InternetRecordId) != keepMatching)
                frRecords->RemoveRow(i);
    }
    lvNew->clearRecords();
    UpdateActions();
}

void Tfopeninternet::actnOpenExecute()
{
    // The lists' Chosen signal leads here as well as the button, so the selection is tested again.
    if (!frRecordsCurrent()->anySelected())
        return;
    FPersonalDetails.Clear();
    // accept hides the dialog and hideEvent then empties the rows, so the details have to be
    // copied before it.
    for (const TInternetPersonalDetails* details : frRecordsCurrent()->SelectedDetails()) {
        auto* copy = new TInternetPersonalDetails();
        copy->Copy(*details);
        FPersonalDetails.Add(copy);
    }
    accept();
}

std::vector<int32_t> OpenRecordsFromServer()
{
    TInternetPersonalDetailsList chosen;
    {
        // The inner block ends the lease before the records are loaded, so chosen has to take the
        // details while the form is still held.
        TFormLease<Tfopeninternet> form;
        if (form->ShowModal() != QDialog::Accepted)
            return {};
        chosen.Add(form->PersonalDetails());
    }
    // An answer of 0 gives an empty result, just like a cancelled dialog. Otherwise the ids are
    // returned in the order of chosen.
    if (OpenServerRecords(chosen, TTarvoLoadingOptions{loNoAddToMRU}) == 0)
        return {};
    std::vector<int32_t> ids;
    for (int i = 0; i < chosen.Count(); ++i)
        ids.push_back(chosen.getByIndex(i)->InternetRecordId);
    return ids;
}
