/*
 * Runs the wizard that starts a new record from an EPR request. FormShow resets the data, sets the
 * steps and has ListRequests fill the first page. Selecting a row there fills a fresh FData
 * through the EPR module; ShowRecordData then copies it into the inherited editor's controls and
 * ListWarnings fills the warnings page. FData is the shared state behind the form, the warnings,
 * the file name and the record id. The module is leased just while the database is read.
 * actnSaveExecute checks the ticks before it passes on to the inherited save.
 */
#include "windows/epr/NewEPRRecord.h"

#include "epr/EprConnection.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprExceptions.h"
#include "epr/EprFolders.h"
#include "epr/EprRequestWarnings.h"
#include "epr/NewRecordData.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/WizardStep.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "session/ProgramOptions.h"
#include "windows/base/AgentsFrame.h"
#include "windows/base/JobsFrame.h"
#include "windows/epr/ListViewFromQuery.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The test for NULL is needed because plotted = 0 is not true for a row where plotted was never
// set. The brackets keep the OR from escaping the other two conditions. ListRequests reads the
// fields by position, so their order matters.
const QString RequestsStatement = QStringLiteral(
    "SELECT recordid, pid, firstname, surname, startdate, requestdate, receivedate FROM tblMain "
    "WHERE received = 1 AND deleted = 0 AND (plotted = 0 OR plotted IS NULL) "
    "ORDER BY firstname, surname");

QString DateText(const QVariant& value)
{
    const QDate date = value.toDate();
    return value.isNull() || !date.isValid() ? QString() : QLocale().toString(date, QLocale::ShortFormat);
}

// Disables the form while the EPR is read; enabled again on every way out.
class TFormDisabled
{
public:
    explicit TFormDisabled(QWidget& form)
        : FForm(form)
    {
        // The destructor enables the form whatever its state was before, so these objects must not
        // be nested on one form: the inner one would enable it too early.
        FForm.setEnabled(false);
    }
    ~TFormDisabled() { FForm.setEnabled(true); }
    TFormDisabled(const TFormDisabled&) = delete;
    TFormDisabled& operator=(const TFormDisabled&) = delete;

private:
    QWidget& FForm;
};

} // namespace

// The pages are declared before the lists they own, so they exist when the lists are built. FData
// is created here as well, so Data() has an object to refer to before the form is first shown.
TfNewEPRRecord::TfNewEPRRecord(QWidget* parent)
    : TfHeaderDataEntry(parent)
    , wsNew(new TWizardStep(this))
    , bprevious(new QPushButton(QStringLiteral("Previous"), this))
    , bnext(new QPushButton(QStringLiteral("Next"), this))
    , tsChoosePatient(new QWidget(pcData))
    , lvPatients(new QTreeWidget(tsChoosePatient))
    , tsWarnings(new QWidget(pcData))
    , clbBigDealWarnings(new QListWidget(tsWarnings))
    , lblWarnings(new QLabel(QStringLiteral("Please check the following"), tsWarnings))
    , clbWarnings(new QListWidget(tsWarnings))
    , dtpStartDate(new QDateEdit(tsPatient))
    , FData(std::make_unique<TNewRecordData>())
{
    setWindowTitle(QStringLiteral("New EPR Record"));
    resize(553, 453);

    auto* choose = new QVBoxLayout(tsChoosePatient);
    choose->addWidget(
        new QLabel(QStringLiteral("Please choose a peak flow record to enter"), tsChoosePatient));
    choose->addWidget(lvPatients, 1);
    lvPatients->setRootIsDecorated(false);
    lvPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPatients->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPatients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPatients->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Start"),
        QStringLiteral("Requested"), QStringLiteral("Received")});
    lvPatients->header()->resizeSection(1, 100);
    for (int column = 2; column <= 4; ++column)
        lvPatients->header()->resizeSection(column, 70);

    auto* bigDealLabel =
        new QLabel(QStringLiteral("Very important warnings, please check these and then tick the "
                                  "boxes to confirm that you have done so."),
            tsWarnings);
    bigDealLabel->setWordWrap(true);
    auto* warnings = new QVBoxLayout(tsWarnings);
    warnings->addWidget(bigDealLabel);
    warnings->addWidget(clbBigDealWarnings, 1);
    warnings->addWidget(lblWarnings);
    warnings->addWidget(clbWarnings, 1);
    for (QListWidget* list : {clbBigDealWarnings, clbWarnings}) {
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
    }

    dtpStartDate->setCalendarPopup(true);
    dtpStartDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    lblStartDate = new QLabel(QStringLiteral("Start Date"), tsPatient);
    lblStartDate->setBuddy(dtpStartDate);
    if (auto* form = tsPatient->findChild<QFormLayout*>())
        form->addRow(lblStartDate, dtpStartDate);

    // Inserting at 0 and 1 moves the inherited pages up by two, so the first of them gets index 2,
    // the value of stPatient. TStep has to follow this page order.
    pcData->insertTab(stChoosePatient, tsChoosePatient, QStringLiteral("Choose Patient"));
    pcData->insertTab(stWarnings, tsWarnings, QStringLiteral("Warnings"));
    if (auto* tabs = pcData->findChild<QTabBar*>())
        tabs->hide();

    // The cast relies on the inherited form having a vertical box layout. Once pcData is taken out
    // and the body put in at 0, the row with the OK button is expected at index 1.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->removeWidget(pcData);
    auto* body = new QHBoxLayout;
    QFont bold = wsNew->Font();
    bold.setBold(true);
    wsNew->setFixedWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Choose Patient")) + 40);
    body->addWidget(wsNew);
    body->addWidget(pcData, 1);
    outer->insertLayout(0, body, 1);
    if (auto* row = static_cast<QBoxLayout*>(outer->itemAt(1)->layout())) {
        // Both buttons go in at the place of OK, the later one in front: with OK at 2, Next takes
        // 2 and OK moves to 3, then Previous takes 2, giving Previous, Next, Finished.
        const int ok = row->indexOf(OKBtn);
        row->insertWidget(ok, bnext);
        row->insertWidget(ok, bprevious);
    }
    // The gold-standard boxes measure themselves by their longest reason; on
    // the research page of a wizard that would widen every step.
    for (QComboBox* box : {static_cast<QComboBox*>(cbPosGS), static_cast<QComboBox*>(cbNegGS)}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(30);
    }
    OKBtn->setText(QStringLiteral("&Finished"));
    OKBtn->setEnabled(false);

    wsNew->SetPrevious(bprevious);
    wsNew->SetNext(bnext);
    wsNew->SetFinish(OKBtn);
    wsNew->SetValidator(this);

    ConnectGuarded(lvPatients, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = lvPatients->selectedItems();
        // Clearing the list or the selection also counts as a change; with nothing selected the
        // form keeps what it shows.
        if (!selected.isEmpty())
            RunGuarded([this, item = selected.first()] { lvPatientsSelectItem(item); });
    });
}

// Defined here because the header only declares TNewRecordData, and unique_ptr needs the complete
// type to delete it.
TfNewEPRRecord::~TfNewEPRRecord() = default;

// A form shown again starts from an empty FData and empty warning lists, so nothing of the
// previous request stays in them. The step captions must be in the order of TStep; Research comes
// last so that leaving it out moves no other step.
void TfNewEPRRecord::FormShow()
{
    TfHeaderDataEntry::FormShow();
    FData = std::make_unique<TNewRecordData>();
    clbBigDealWarnings->clear();
    clbWarnings->clear();
    QStringList steps = {QStringLiteral("Choose Patient"), QStringLiteral("Warnings"),
        QStringLiteral("Patient Info"), QStringLiteral("Record Info"), QStringLiteral("Workplace"),
        QStringLiteral("Readings")};
    // The research page is offered only in research mode.
    if (TarvoOptions().checkUIMode(uimResearch))
        steps.append(QStringLiteral("Research"));
    wsNew->SetSteps(steps);
    ListRequests();
    pcData->setCurrentWidget(tsChoosePatient);
    wsNew->SetActiveStep(stChoosePatient);
    wsNew->SetWinPageControl(pcData);
    wsNew->UpdateButtons();
}

void TfNewEPRRecord::ListRequests()
{
    const THourglass hourglass(*this);
    const TFormDisabled disabled(*this);
    const TEprModuleLease module;
    lvPatients->clear();
    QSqlQuery& query = module->qTemp();
    // The exception leaves through the guards above, which enable the form and give the module
    // back.
    if (!query.exec(RequestsStatement))
        throw EDatabaseError(DatabaseErrorText(query.lastError()));
    while (query.next()) {
        auto* item = new QTreeWidgetItem(lvPatients);
        item->setData(0, ListViewItemDataRole, query.value(0).toInt());
        item->setText(0, query.value(1).toString());
        item->setText(1, query.value(2).toString() + QLatin1Char(' ') + query.value(3).toString());
        // List columns 2 to 4 take fields 4 to 6 of the statement: startdate, requestdate and
        // receivedate.
        for (int column = 2; column <= 4; ++column)
            item->setText(column, DateText(query.value(column + 2)));
    }
    // Dates are shown whole, never narrower than the list's 70 pixels.
    for (int column = 2; column <= 4; ++column) {
        lvPatients->resizeColumnToContents(column);
        lvPatients->header()->resizeSection(column, std::max(70, lvPatients->header()->sectionSize(column)));
    }
    // The query belongs to the module, so its result set is released here instead of staying open
    // after the lease.
    query.finish();
}

void TfNewEPRRecord::lvPatientsSelectItem(QTreeWidgetItem* item)
{
    {
        const THourglass hourglass(*this);
        const TFormDisabled disabled(*this);
        const TEprModuleLease module;
        // A new object, so that a value this request lacks stays at its default and does not carry
        // over from the request chosen before.
        FData = std::make_unique<TNewRecordData>();
        module->getRecordData(*FData, item->data(0, ListViewItemDataRole).toInt(), item->text(0));
    }
    ShowRecordData();
    ListWarnings();
}

// Passes over an empty warnings page in the direction of travel. Coming from step 0, 0 < 1 leads
// on to stPatient; coming back from step 2, it leads to stChoosePatient. Moving on in one
// direction only would trap the user on one side of the page.
bool TfNewEPRRecord::StepChangeAllowed(TWizardStep&)
{
    if (wsNew->ActiveStep() == stWarnings && clbBigDealWarnings->count() == 0 && clbWarnings->count() == 0)
        wsNew->SetActiveStep(wsNew->LastStep() < stWarnings ? stPatient : stChoosePatient);
    return true;
}

void TfNewEPRRecord::SelectText(QComboBox* box, const QString& text)
{
    // findText compares the whole text, case included, and gives -1 when there is no match, which
    // clears the selection.
    box->setCurrentIndex(box->findText(text));
}

void TfNewEPRRecord::ShowDOB()
{
    if (FData->DOB > 0) {
        dtpDOB->setDate(DateTimeToQDate(FData->DOB));
        UpdateAgeFromDOB();
    }
}

void TfNewEPRRecord::ShowRace()
{
    SelectText(cbRace, RaceToString(FData->Race));
}

void TfNewEPRRecord::ShowHeight()
{
    neHeight->SetFloatValue(double(FData->Height));
}

void TfNewEPRRecord::ShowSex()
{
    // The value of Sex is used as the position in the box, so the entries must follow that order.
    // A value past the last entry selects nothing.
    cbSex->setCurrentIndex(int(FData->Sex) < cbSex->count() ? int(FData->Sex) : -1);
}

void TfNewEPRRecord::ShowMeter()
{
    SelectText(cbMeterType, MeterTypeToString(FData->Meter));
}

void TfNewEPRRecord::ShowExposure()
{
    SelectText(cbExposures, FData->ExposureLevel);
}

void TfNewEPRRecord::ShowJobs()
{
    // The jobs are written to the patient being edited first and FillJobs then shows them from
    // there. Clearing beforehand keeps the jobs of an earlier choice out.
    TVaskStringList& jobs = FOurPatient->Editable().Demographic().Jobs();
    jobs.Clear();
    for (int i = 0; i < FData->Jobs.Count(); ++i) {
        const int line = jobs.Add(FData->Jobs[i]);
        jobs.setBoolObject(line, FData->Jobs.IntegerObjects(i) != 0);
    }
    FillJobs();
}

void TfNewEPRRecord::ShowAgents()
{
    FOurPatient->Editable().Demographic().AgentsContainer().Editable().Copy(FData->Agents.Locked());
    FillAgents();
}

void TfNewEPRRecord::ShowRecordData()
{
    edtFirstName->setText(FData->FirstName1);
    // FData supplies no middle names here, so the box is emptied lest those of an earlier patient
    // remain.
    edtMiddleNames->clear();
    edtFamilyName->setText(FData->Surname1);
    PatientID->setText(FData->PID);
    // Today is the fallback; the request's own start date replaces it below when there is one.
    dtpStartDate->setDate(QDate::currentDate());
    ShowDOB();
    ShowRace();
    ShowHeight();
    ShowSex();
    if (FData->StartDate > 0)
        dtpStartDate->setDate(DateTimeToQDate(FData->StartDate));
    // Predicted values need a birth date, a sex and a height, so this comes after those controls
    // are filled. Index 0 of the sex box counts as no choice, like -1.
    if (dtpDOB->date() > dtpDOB->minimumDate() && cbSex->currentIndex() > 0 && FData->Height > 0)
        CalculatePredictedsClick();
    ShowMeter();
    edtWorkplace->setText(FData->Workplace);
    ShowExposure();
    ShowJobs();
    ShowAgents();
    clbTreatments->clear();
    for (int i = 0; i < FData->Treatments.Count(); ++i)
        clbTreatments->addItem(FData->Treatments[i]);
    if (TarvoOptions().checkUIMode(uimResearch)) {
        clbDevSets->clear();
        for (int i = 0; i < FData->Sets.Count(); ++i)
            clbDevSets->addItem(FData->Sets[i]);
    }
}

void TfNewEPRRecord::ListWarnings()
{
    ShowWarnings(NewRecordWarnings(*FData, TarvoOptions().checkUIMode(uimResearch)));
}

void TfNewEPRRecord::ShowWarnings(const TEprRequestWarnings& warnings)
{
    clbBigDealWarnings->clear();
    clbWarnings->clear();
    for (const QString& text : warnings.ToTick) {
        auto* item = new QListWidgetItem(text, clbBigDealWarnings);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the list draw a tick box. Each starts unticked, so another
        // request, or the same one chosen again, needs fresh ticks.
        item->setCheckState(Qt::Unchecked);
    }
    clbWarnings->addItems(warnings.ToRead);
}

void TfNewEPRRecord::actnSaveExecute()
{
    // Only the list with boxes can hold up the save; the entries of clbWarnings are for reading.
    // The return comes before the patient is changed, so a refused save leaves the header as it
    // was.
    for (int i = 0; i < clbBigDealWarnings->count(); ++i) {
        if (clbBigDealWarnings->item(i)->checkState() != Qt::Checked) {
            ShowMessageBox(
                QStringLiteral(
                    "Please check the warnings and tick the boxes to indicate that you have done so."),
                MB_OK);
            return;
        }
    }
    // Both marks go into the patient before the inherited save runs, so that they are there when
    // it does its work.
    TDemographic& header = FOurPatient->Editable().Demographic();
    header.SetInEPRDatabase(true);
    header.SetEPRRecordID(FData->RecordID);
    TfHeaderDataEntry::actnSaveExecute();
}

QString TfNewEPRRecord::Filename() const
{
    const QString folder = EprFilesPath(ProgramOptions().EPRRootPath(), FData->RelFilePath);
    const QString name = FData->Filename;
    // The name is joined to the folder as plain text, so a separator in it, as in a/b, would lead
    // to another folder. Both kinds of slash are refused on every platform.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..")
        || name == QStringLiteral("."))
        throw EEPR(QStringLiteral("The folder for this record lies outside the EPR folder: ")
            + FData->RelFilePath + name);
    return folder + name + QStringLiteral(".kxf");
}

TDateTime TfNewEPRRecord::StartDate() const
{
    return QDateToDateTime(dtpStartDate->date());
}

int32_t TfNewEPRRecord::EPRRecordID() const
{
    return FData->RecordID;
}
