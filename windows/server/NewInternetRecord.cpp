/*
 * Links a record to a server patient through a wizard. Going forward from the first page with a
 * patient picked leads through StepChangeAllowed to ChoosePatient, which saves the editor's state
 * in FPrePatientChosenDetails, copies the row into FData and fills the widgets from the stored
 * identity and then from the latest server record. rbnewpatientClick is the way back: it restores
 * that saved state and must run before a second patient is chosen. A set FData means a choice has
 * been filled in. actnSaveExecute makes any outstanding choice, checks the ticks and calls the
 * base class.
 */
#include "windows/server/NewInternetRecord.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/UserMessageFilter.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/WizardStep.h"
#include "record/DMYDates.h"
#include "record/SpirometryRecord.h"
#include "server/CallEngine.h"
#include "server/InternetPersonalDetails.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/AgentsFrame.h"
#include "windows/base/HelpPages.h"
#include "windows/base/JobsFrame.h"
#include "windows/server/InternetPatientList.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// The date-time that stands for a missing date (1 January 3000).
constexpr TDateTime MissingDate = 401769;

bool DiffersIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) != 0;
}

QString Quoted(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

} // namespace

TfNewInternetRecord::TfNewInternetRecord(QWidget* parent)
    : TfHeaderDataEntry(parent)
    , wsNew(new TWizardStep(this))
    , bprevious(new QPushButton(QStringLiteral("Previous"), this))
    , bnext(new QPushButton(QStringLiteral("Next"), this))
    , tsChoosePatient(new QWidget(pcData))
    , lblsd(new QLabel(QStringLiteral("Start Date"), tsChoosePatient))
    , dtpStartDate(new QDateTimeEdit(tsChoosePatient))
    , rbnewpatient(new QRadioButton(
          QStringLiteral("This is the first record I have entered for this patient"), tsChoosePatient))
    , rbexistingpatient(new QRadioButton(
          QStringLiteral("This patient has previous records (please choose the patient below)"),
          tsChoosePatient))
    , pfrpatients(new QWidget(tsChoosePatient))
    , frPatients(new TfrInternetPatientList(pfrpatients))
    , tsWarnings(new QWidget(pcData))
    , lblBigDealWarnings(
          new QLabel(QStringLiteral("Very important warnings, please check these and then tick the "
                                    "boxes to confirm that you have done so."),
              tsWarnings))
    , clbBigDealWarnings(new TVaskCheckListBox(tsWarnings))
    , lblsmalldealwarnings(new QLabel(QStringLiteral("Please check the following"), tsWarnings))
    , clbWarnings(new TVaskListBox(tsWarnings))
{
    setWindowTitle(QStringLiteral("New Internet Record"));
    resize(553, 453);

    dtpStartDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    dtpStartDate->setCalendarPopup(true);
    rbnewpatient->setChecked(true);
    auto* frameLayout = new QVBoxLayout(pfrpatients);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(frPatients);
    auto* choose = new QVBoxLayout(tsChoosePatient);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(lblsd);
    startRow->addWidget(dtpStartDate, 1);
    choose->addLayout(startRow);
    choose->addWidget(rbnewpatient);
    choose->addWidget(rbexistingpatient);
    choose->addWidget(pfrpatients, 1);
    // The two pages must land at 0 and 1, in this order, so that tab indexes agree with TStep and
    // the base class's pages follow from 2. Were the warnings page inserted first, this insert
    // would push it from 1 to 2.
    pcData->insertTab(stChoosePatient, tsChoosePatient, QStringLiteral("Choose Patient"));

    lblBigDealWarnings->setWordWrap(true);
    clbBigDealWarnings->SetMultiline(true);
    clbWarnings->SetMultiline(true);
    auto* warnings = new QVBoxLayout(tsWarnings);
    warnings->addWidget(lblBigDealWarnings);
    warnings->addWidget(clbBigDealWarnings, 1);
    warnings->addWidget(lblsmalldealwarnings);
    warnings->addWidget(clbWarnings, 1);
    pcData->insertTab(stWarnings, tsWarnings, QStringLiteral("Warnings"));
    pcData->tabBar()->hide();
    // No step leads to Further Use: its wide lists must not widen the wizard.
    tsFurtherUse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // The step bar at the left of the pages, Previous and Next before Finished.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // pcData moves from the base class's vertical layout into a row beside the step bar. Put back
    // at index 0, that row leaves the button layout at index 1, where it is looked up below; this
    // relies on the base class placing the pages first and the buttons next.
    outer->removeWidget(pcData);
    auto* middle = new QHBoxLayout;
    middle->addWidget(wsNew);
    middle->addWidget(pcData, 1);
    outer->insertLayout(0, middle, 1);
    if (auto* buttons = qobject_cast<QBoxLayout*>(outer->itemAt(1)->layout())) {
        const int ok = buttons->indexOf(OKBtn);
        buttons->insertWidget(ok, bprevious);
        buttons->insertWidget(ok + 1, bnext);
    }
    wsNew->setFixedWidth(140);
    wsNew->SetSteps(
        {QStringLiteral("Choose Patient"), QStringLiteral("Warnings"), QStringLiteral("Patient Info"),
            QStringLiteral("Record Info"), QStringLiteral("Workplace"), QStringLiteral("Readings")});
    wsNew->SetPrevious(bprevious);
    wsNew->SetNext(bnext);
    wsNew->SetFinish(OKBtn);
    OKBtn->setText(QStringLiteral("Finished"));
    OKBtn->setDefault(false);
    bnext->setDefault(true);
    CancelBtn->setText(QStringLiteral("Cancel"));
    wsNew->SetValidator(this);
    ConnectGuarded(wsNew, &TWizardStep::ButtonsUpdated, this, [this] { OKBtn->setEnabled(CanSave()); });

    // The clicked signal comes from a user's click and not from setChecked, so the setChecked
    // calls in FormShow do not restore anything.
    ConnectGuarded(rbnewpatient, &QRadioButton::clicked, this, [this] { rbnewpatientClick(); });
    // Picking a row implies an existing patient. The signal also comes when a selection is
    // cleared, hence the anySelected test; without it, losing the selection would switch the
    // choice away from a new patient.
    ConnectGuarded(frPatients->lvpatients(), &QTreeWidget::itemSelectionChanged, this, [this] {
        if (frPatients->anySelected() && !rbexistingpatient->isChecked())
            rbexistingpatient->setChecked(true);
    });
}

TfNewInternetRecord::~TfNewInternetRecord() = default;

TDateTime TfNewInternetRecord::StartDate() const
{
    return QDateToDateTime(dtpStartDate->date());
}

void TfNewInternetRecord::initialise()
{
    TfHeaderDataEntry::initialise();
    ClearWarnings();
    FData.reset();
}

void TfNewInternetRecord::FormShow()
{
    TfHeaderDataEntry::FormShow();
    SetHelpUrl(HelpPages::NewInternetRecord());
    ClearWarnings();
    FData.reset();
    lblsd->setVisible(FShowStartDate);
    dtpStartDate->setVisible(FShowStartDate);
    frPatients->listPatients(
        [](const TInternetPersonalDetails& details) { return !details.ReadOnlyPatient; });
    dtpStartDate->setDateTime(DateTimeToQDateTime(Now()));
    // The saved state exists from here on, even before a choice, so a click on the new-patient
    // button brings back the record as it stood when the dialog was shown.
    FPrePatientChosenDetails = std::make_unique<TSpirometryRecordContainer>();
    FPrePatientChosenDetails->Editable().Copy(FOurPatient->Locked(), true);
    rbnewpatient->setChecked(true);
    // The old selection goes first, so that only a row equal to the record's own ID and names ends
    // up selected. A match preselects the patient but does not fill the editor; that waits for
    // ChoosePatient.
    frPatients->lvpatients()->clearSelection();
    if (frPatients->matchPatientInList(PatientID->text(), edtFirstName->text(), edtFamilyName->text()))
        rbexistingpatient->setChecked(true);
    // Back to the first step without running the step rules.
    wsNew->ResetActiveStep(stChoosePatient);
    wsNew->SetWinPageControl(pcData);
    wsNew->UpdateButtons();
}

// With an existing patient a row must also be selected. The warnings are not tested here but in
// actnSaveExecute, so Finished can be pressed while boxes are still unticked.
bool TfNewInternetRecord::CanSave() const
{
    return TfHeaderDataEntry::CanSave()
        && (rbnewpatient->isChecked() || (rbexistingpatient->isChecked() && frPatients->anySelected()));
}

// Sees the move as already made: ActiveStep is the page reached and LastStep the one left. The
// answer is true in each case; the work lies in filling the editor on the way from the patient
// page and in passing over an empty warnings page.
bool TfNewInternetRecord::StepChangeAllowed(TWizardStep&)
{
    const int step = wsNew->ActiveStep();
    const int last = wsNew->LastStep();
    if (step == stWarnings && last == stChoosePatient && rbexistingpatient->isChecked()
        && frPatients->anySelected()) {
        // An earlier choice is undone first. Otherwise ChoosePatient would save the already filled
        // editor as the starting state, and the second patient's jobs would be added to those of
        // the first.
        if (FData)
            rbnewpatientClick();
        ChoosePatient(frPatients->selectedPatientDetails());
    }
    // With both lists empty the page is passed over in the direction of travel: a move from 0 to 1
    // goes on to 2, and a move from 2 back to 1 goes on to 0.
    if (step == stWarnings && clbBigDealWarnings->count() == 0 && clbWarnings->count() == 0)
        wsNew->SetActiveStep(step > last ? step + 1 : step - 1);
    wsNew->SetWinPageControl(pcData);
    return true;
}

void TfNewInternetRecord::rbnewpatientClick()
{
    ClearWarnings();
    FData.reset();
    if (!FOurPatient || !FPrePatientChosenDetails)
        return;
    // The radio buttons and the selected row are not changed here, so a caller can restore the
    // editor and then choose the selected patient at once.
    FOurPatient->Editable().Copy(FPrePatientChosenDetails->Locked(), true);
    ReadRecordToForm();
}

void TfNewInternetRecord::ChoosePatient(const TInternetPersonalDetails& details)
{
    // What the user has typed is written to the record before the state is saved, so undoing the
    // choice brings the typed values back too.
    WriteFormToRecord(&FOurPatient->Editable());
    FPrePatientChosenDetails->Editable().Copy(FOurPatient->Locked(), true);
    FData = std::make_unique<TInternetPersonalDetails>();
    FData->Copy(details);
    FillFromPersonalDetails();

    TSpirometryRecordContainer latest;
    // A patient without records is no news here.
    const auto messages = std::make_shared<TTarvoServerFilterUserMessages>(
        QString(), QStringLiteral("\"This patient has no records.\""), QString(), PopupUserMessages());
    TTarvoServerAsyncCall call(messages, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallOpenPatientsLatestSpirometryRecord>(FData->InternetPatientId, latest),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(this);
    // When the call fails, the identity filled in above and its warnings stay; only the values of
    // the latest record are missing.
    if (!call.WasCallSuccessfull())
        return;
    try {
        FillFromLatestRecord(latest);
    } catch (const std::exception& error) {
        ShowMessageBox(
            QStringLiteral("Unexpected error while retrieving the lastest record for this patient: ")
                + QString::fromUtf8(error.what()),
            MB_OK);
    }
}

// Compares with FOriginalPatient and not with the widgets, so text typed in the wizard takes no
// part. Names and patient ID are replaced even by an empty stored value, and without a warning
// where the original was empty. Workplace and height are filled in only where the original has
// none; otherwise a difference is just reported.
void TfNewInternetRecord::FillFromPersonalDetails()
{
    const TDemographicReadOnly& was = FOriginalPatient->Locked().Demographic();
    const TInternetPersonalDetails& chosen = *FData;
    if (DiffersIgnoringCase(was.FirstName(), chosen.FirstName) && !was.FirstName().isEmpty())
        BigWarning(QStringLiteral("First name changed from ") + was.FirstName() + QStringLiteral(" to ")
            + chosen.FirstName);
    edtFirstName->setText(chosen.FirstName);
    if (DiffersIgnoringCase(was.MiddleNames(), chosen.MiddleNames) && !was.MiddleNames().isEmpty())
        SmallWarning(QStringLiteral("Middle names changed from ") + Quoted(was.MiddleNames())
            + QStringLiteral(" to ") + Quoted(chosen.MiddleNames));
    edtMiddleNames->setText(chosen.MiddleNames);
    if (DiffersIgnoringCase(was.FamilyName(), chosen.FamilyName) && !was.FamilyName().isEmpty())
        BigWarning(QStringLiteral("Surname changed from ") + was.FamilyName() + QStringLiteral(" to ")
            + chosen.FamilyName);
    edtFamilyName->setText(chosen.FamilyName);
    if (DiffersIgnoringCase(was.ID(), chosen.PatientId) && !was.ID().isEmpty())
        BigWarning(QStringLiteral("Patient ID changed from ") + was.ID() + QStringLiteral(" to ")
            + chosen.PatientId);
    PatientID->setText(chosen.PatientId);

    // trunc drops the time of day, so two values on the same day count as equal. A stored date of
    // 0 or less leaves the editor's date alone.
    if (chosen.DOB > 0 && std::trunc(was.DOB()) != std::trunc(chosen.DOB)) {
        // An original date of 0, or one from 1 January 3000 on, counts as missing: the stored date
        // is then filled in without a warning.
        if (was.DOB() > 0 && was.DOB() < MissingDate)
            BigWarning(QStringLiteral("Date of Birth changed from ") + DateToDMYString(was.DOB())
                + QStringLiteral(" to ") + DateToDMYString(chosen.DOB));
        dtpDOB->setDate(DateTimeToQDate(chosen.DOB));
        UpdateAgeFromDOB();
    }

    if (!chosen.workplace.isEmpty() && DiffersIgnoringCase(was.Workplace(), chosen.workplace)) {
        if (!was.Workplace().isEmpty()) {
            SmallWarning(QStringLiteral("Workplace different to previous record (") + chosen.workplace
                + QStringLiteral(") please check."));
        } else {
            SmallWarning(QStringLiteral("Workplace set from previous record (") + chosen.workplace
                + QStringLiteral(") please check"));
            edtWorkplace->setText(chosen.workplace);
        }
    }

    if (chosen.RecordHeight > 0) {
        const QString height = Format(QStringLiteral("%.2f"), {double(chosen.RecordHeight)});
        if (was.Height() == 0) {
            SmallWarning(QStringLiteral("Height set from previous record (") + height
                + QStringLiteral(") please check"));
            neHeight->SetFloatValue(chosen.RecordHeight);
        } else if (std::abs(double(was.Height()) - double(chosen.RecordHeight)) > 0.01 + 1e-6) {
            // Heights are stored in single precision: 1.70 and 1.71 differ by 0.01, not more.
            BigWarning(QStringLiteral("Height different to previous record (") + height
                + QStringLiteral(") please check"));
        }
    }
}

// An unknown race or sex in the latest record changes nothing, and one that was unknown in the
// original is filled in without a warning. ChoosePatient calls this after FillFromPersonalDetails,
// which may supply the date of birth and height that the predicted values need.
void TfNewInternetRecord::FillFromLatestRecord(const TSpirometryRecordContainer& latest)
{
    const TDemographicReadOnly& was = FOriginalPatient->Locked().Demographic();
    const TDemographicReadOnly& last = latest.Locked().Demographic();
    if (was.Race() != last.Race() && was.Race() != orUnknown && last.Race() != orUnknown)
        BigWarning(QStringLiteral("Race changed from ") + was.RaceString() + QStringLiteral(" to ")
            + last.RaceString());
    if (last.Race() != orUnknown)
        cbRace->setCurrentIndex(cbRace->findText(last.RaceString()));
    // The old value in the message is read from cbSex, so the warning has to be made before the
    // box is changed below.
    if (was.Sex() != last.Sex() && was.Sex() != tsUnknown && last.Sex() != tsUnknown)
        BigWarning(QStringLiteral("Sex changed from ") + cbSex->currentText() + QStringLiteral(" to ")
            + last.SexString());
    if (last.Sex() != tsUnknown)
        cbSex->setCurrentIndex(cbSex->findText(last.SexString()));

    if (last.Exposure() != was.Exposure() && !last.Exposure().isEmpty()) {
        if (!was.Exposure().isEmpty()) {
            SmallWarning(QStringLiteral("Exposure different to previous record (") + last.Exposure()
                + QStringLiteral(") please check"));
        } else {
            SmallWarning(QStringLiteral("Exposure set from previous record (") + last.Exposure()
                + QStringLiteral(") please check"));
            cbExposures->setCurrentIndex(cbExposures->findText(last.Exposure()));
        }
    }

    // The predicted values are worked out only when date of birth, sex and height are all present;
    // a date at the picker's minimum counts as not set. This has to follow the lines above that
    // set the sex.
    if (dtpDOB->date() > dtpDOB->minimumDate() && cbSex->currentText() != QStringLiteral("Unknown")
        && neHeight->Value() > 0)
        CalculatePredictedsClick();

    if (last.Jobs().Count() > 0) {
        SmallWarning(QStringLiteral("Jobs added from the previous record. Please check."));
        frJobs->AddJobs(last.Jobs());
    }
    frAgents->AddAgents(last.Agents());
    if (last.Treatments().Count() > 0) {
        SmallWarning(QStringLiteral("Treatments added from the previous record. Please check."));
        for (int i = 0; i < last.Treatments().Count(); ++i) {
            const QString treatment = last.Treatments().getByIndex(i);
            // A treatment already in the box is not added again, whatever its case; the search
            // stops at the first match.
            bool listed = false;
            for (int row = 0; row < clbTreatments->count() && !listed; ++row)
                listed = !DiffersIgnoringCase(clbTreatments->item(row)->text(), treatment);
            if (!listed)
                clbTreatments->addItem(treatment);
        }
    }
}

void TfNewInternetRecord::actnSaveExecute()
{
    // A patient picked without going on to the warnings is chosen now.
    if (rbexistingpatient->isChecked() && frPatients->anySelected()
        && (!FData || FData->InternetPatientId != frPatients->selectedPatientId())) {
        if (FData)
            rbnewpatientClick();
        ChoosePatient(frPatients->selectedPatientDetails());
    }
    // Choosing a patient above may have added warnings the user has not seen yet. While one big
    // warning is unticked the save stops here; on the next press FData holds the selected id, so
    // the patient is not fetched again. Small warnings do not hold the save back.
    for (int i = 0; i < clbBigDealWarnings->count(); ++i) {
        if (!clbBigDealWarnings->Checked(i)) {
            ShowMessageBox(
                QStringLiteral(
                    "Please check the warnings and tick the boxes to indicate that you have done so."),
                MB_OK);
            return;
        }
    }
    if (!ConfirmNewPersonalDetailsFile(ProgramOptions().InternetPersonalDetailsFilename()))
        return;
    // The marks go into FOurPatient before the base class runs its save. For a new patient no
    // server id is set here.
    TDemographic& header = FOurPatient->Editable().Demographic();
    header.SetInInternetDatabase(true);
    if (rbexistingpatient->isChecked() && FData)
        header.SetInternetPatientID(FData->InternetPatientId);
    TfHeaderDataEntry::actnSaveExecute();
}

void TfNewInternetRecord::keyPressEvent(QKeyEvent* event)
{
    // Typing on the patient page searches the list, except while the start date has the focus and
    // needs the keys itself. The search is asked before Escape is handled, so a key it takes goes
    // no further.
    if (pcData->currentWidget() == tsChoosePatient && !dtpStartDate->hasFocus()
        && frPatients->IncrementalSearchKey(event->key(), event->modifiers(), event->text())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    TfHeaderDataEntry::keyPressEvent(event);
}

void TfNewInternetRecord::hideEvent(QHideEvent* event)
{
    frPatients->clearPatients();
    TfHeaderDataEntry::hideEvent(event);
}

void TfNewInternetRecord::ClearWarnings()
{
    clbBigDealWarnings->clear();
    clbWarnings->clear();
}

void TfNewInternetRecord::BigWarning(const QString& text)
{
    clbBigDealWarnings->AddItem(text);
}

void TfNewInternetRecord::SmallWarning(const QString& text)
{
    clbWarnings->addItem(text);
}

bool RunNewInternetRecordWizard(TSpirometryRecordContainer& record, bool showStartDate, TDateTime& startDate)
{
    // The lease is held until the date has been read from the form. On cancel startDate keeps the
    // caller's value; with the picker hidden it gets the current day that FormShow put there.
    TFormLease<TfNewInternetRecord> form;
    form->SetShowStartDate(showStartDate);
    if (form->ShowModal(record) != mrOk)
        return false;
    startDate = form->StartDate();
    return true;
}
