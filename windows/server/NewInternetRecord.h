#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/ui/WizardStep.h"
#include "windows/base/HeaderDataEntry.h"

#include <memory>

class QDateTimeEdit;
class QLabel;
class QRadioButton;
class TInternetPersonalDetails;
class TVaskCheckListBox;
class TVaskListBox;
class TfrInternetPatientList;

// "New Internet Record": the patient header editor with two pages in front,
// run before a record whose patient the server does not know is sent. The
// user says that this is the patient's first record, or picks the patient
// from the personal-details file; the editor is then filled from the
// patient's stored identity and latest server record, and every difference
// is listed as a warning. Big warnings must be ticked before "Finished".
// Choosing another patient, or going back to a new patient, starts again from
// the editor as it was before the first choice. On "Finished" the record is a
// server record and, for a chosen patient, carries that patient's server id.
class TfNewInternetRecord : public TfHeaderDataEntry, private IWizardStepValidator
{
    Q_OBJECT
public:
    enum TStep { stChoosePatient, stWarnings, stPatientInfo, stRecordInfo, stWorkplace, stReadings };

    explicit TfNewInternetRecord(QWidget* parent = nullptr);
    ~TfNewInternetRecord() override;

    bool ShowStartDate() const { return FShowStartDate; }
    void SetShowStartDate(bool value) { FShowStartDate = value; }
    // The date part of the start date.
    TDateTime StartDate() const;

    void actnSaveExecute() override;
    bool CanSave() const override;
    // Fills the editor from the chosen patient's identity, listing the differences.
    virtual void FillFromPersonalDetails();
    // Fills the editor from the patient's latest server record, listing the differences.
    virtual void FillFromLatestRecord(const TSpirometryRecordContainer& latest);
    // Back to a new patient: the lists emptied and the editor as before any choice.
    void rbnewpatientClick();

    TWizardStep* wsNew;
    QPushButton* bprevious;
    QPushButton* bnext;
    // Choose Patient
    QWidget* tsChoosePatient;
    QLabel* lblsd;
    QDateTimeEdit* dtpStartDate;
    QRadioButton* rbnewpatient;
    QRadioButton* rbexistingpatient;
    QWidget* pfrpatients;
    TfrInternetPatientList* frPatients;
    // Warnings
    QWidget* tsWarnings;
    QLabel* lblBigDealWarnings;
    TVaskCheckListBox* clbBigDealWarnings;
    QLabel* lblsmalldealwarnings;
    TVaskListBox* clbWarnings;

protected:
    void FormShow() override;
    void initialise() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool StepChangeAllowed(TWizardStep& wizard) override;
    void ChoosePatient(const TInternetPersonalDetails& details);
    void ClearWarnings();
    void BigWarning(const QString& text);
    void SmallWarning(const QString& text);

    // The chosen patient's identity (a copy of the list row's).
    std::unique_ptr<TInternetPersonalDetails> FData;
    bool FShowStartDate = false;
    // The editor's record before a patient was chosen.
    std::unique_ptr<TSpirometryRecordContainer> FPrePatientChosenDetails;
};

// Runs the wizard over the record (showing the start date when asked);
// answers whether it was closed with "Finished", with its start date.
bool RunNewInternetRecordWizard(TSpirometryRecordContainer& record, bool showStartDate, TDateTime& startDate);
