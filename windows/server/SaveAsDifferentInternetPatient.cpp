/*
 * Lets the user move an open record to another server patient by writing that patient's details
 * into it; nothing here sends the record. Each change of selection clears the confirmation, and
 * actnOkUpdate then decides what is shown and whether OK is enabled. The current patient id and
 * the record must both be set before the dialog is shown.
 */
#include "windows/server/SaveAsDifferentInternetPatient.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetails.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetPatientList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

TfSaveAsDifferentInternetPatient::TfSaveAsDifferentInternetPatient(QWidget* parent)
    : TfInternetPatientListDialog(QStringLiteral("Save to Different Patient"), QSize(581, 453), parent)
    , lsamepatient(new QLabel(QStringLiteral("The record is already saved to this patient."), this))
    , pconfirm(new QWidget(this))
    , cbconfirm(new QCheckBox(pconfirm))
    , lconfirm(new QLabel(pconfirm))
{
    lsamepatient->setVisible(false);
    // The text sits in its own label because a QCheckBox does not wrap its caption, and the
    // patient's description can be long.
    lconfirm->setWordWrap(true);
    lconfirm->setBuddy(cbconfirm);
    auto* confirmRow = new QHBoxLayout(pconfirm);
    confirmRow->setContentsMargins(0, 0, 0, 0);
    confirmRow->addWidget(cbconfirm, 0, Qt::AlignTop);
    confirmRow->addWidget(lconfirm, 1);
    pconfirm->setVisible(false);
    AddUnderList(lsamepatient);
    AddUnderList(pconfirm);
    // Tab goes from the list to the confirmation, then to the buttons.
    setTabOrder(cbconfirm, bok);
    setTabOrder(bok, bcancel);
    setTabOrder(bcancel, bhelp);
    ConnectGuarded(cbconfirm, &QCheckBox::toggled, this, [this] { actnOkUpdate(); });
    ConnectGuarded(
        frPatients->lvpatients(), &QTreeWidget::itemSelectionChanged, this, [this] { PatientSelected(); });
}

// Drops the record of an earlier use, so OK does nothing until SetRecord has supplied a new one.
// FInternetPatientId is not reset here; SaveToDifferentPatient sets it for each use.
void TfSaveAsDifferentInternetPatient::initialise()
{
    TfInternetPatientListDialog::initialise();
    SetHelpUrl(HelpPages::SaveToDifferentServerPatient());
    FSerialSpirometryRecord = nullptr;
    cbconfirm->setChecked(false);
    actnOkUpdate();
}

bool TfSaveAsDifferentInternetPatient::FormShow()
{
    cbconfirm->setChecked(false);
    // Read-only patients are left out of the list, so they cannot be picked as the new owner of
    // the record.
    const bool listed = frPatients->listPatients(
        [](const TInternetPersonalDetails& details) { return !details.ReadOnlyPatient; });
    frPatients->lvpatients()->setFocus();
    actnOkUpdate();
    return listed;
}

void TfSaveAsDifferentInternetPatient::PatientSelected()
{
    // A tick given for one patient must not count for the next one selected.
    cbconfirm->setChecked(false);
    if (frPatients->anySelected())
        lconfirm->setText(QStringLiteral("Please confirm that you want to save this record. The patient "
                                         "details will change to \"")
            + frPatients->selectedPatientDetails().DescribePatient() + QLatin1Char('"'));
    // Needed even after the setChecked above, because toggled is not emitted when the box was
    // already clear.
    actnOkUpdate();
}

// Suppose the record belongs to patient 12. Selecting 12 shows the "already saved" label and keeps
// OK off; selecting 15 shows the confirmation, and OK comes on once it is ticked; with no
// selection both are hidden.
void TfSaveAsDifferentInternetPatient::actnOkUpdate()
{
    const bool selected = frPatients->anySelected();
    const bool same = selected && frPatients->selectedPatientId() == FInternetPatientId;
    lsamepatient->setVisible(same);
    pconfirm->setVisible(selected && !same);
    // isVisibleTo asks whether the panel would show with the dialog. isVisible would be false for
    // as long as the dialog itself is hidden.
    bok->setEnabled(pconfirm->isVisibleTo(this) && cbconfirm->isChecked());
}

void TfSaveAsDifferentInternetPatient::actnOkExecute()
{
    // The state is worked out afresh, so the record is not touched unless another patient is
    // selected and confirmed at this moment.
    actnOkUpdate();
    if (!bok->isEnabled() || !FSerialSpirometryRecord)
        return;
    const TInternetPersonalDetails& patient = frPatients->selectedPatientDetails();
    FInternetPatientId = patient.InternetPatientId;
    patient.writePatientToSpirometryRecord(*FSerialSpirometryRecord);
    // The height is the new patient's too, and the predicted values follow it.
    patient.writeHeightToSpirometryRecord(*FSerialSpirometryRecord);
    accept();
}

bool SaveToDifferentPatient(TSpirometryRecordContainer& record)
{
    if (!PatientsCanBeChosen())
        return false;
    TFormLease<TfSaveAsDifferentInternetPatient> form;
    TSpirometryRecordSaveable& saveable = record.Saveable();
    // initialise clears the record pointer, so these two assignments have to come after it and
    // before ShowModal. The id lets the dialog recognise the patient the record already has.
    form->SetRecord(saveable);
    form->FInternetPatientId = saveable.Demographic().InternetPatientID();
    return form->ShowModal() == QDialog::Accepted;
}
