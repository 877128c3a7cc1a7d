#pragma once

#include "foundation/ui/VaskForm.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"

#include <cstdint>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TNumericEdit;
class TfrAgents;
class TfrJobs;

// "Tarvo Audit Scheme": one server patient's identifying details, kept only
// in the local personal-details file, and the anonymous clinical and audit
// details kept on the record server, edited together and saved in one step.
// Every use starts with LoadPatient: a blank form for a new patient (-1), or
// the current patient of the patient-change notifier, made current first
// when it is another one. "&OK" confirms the personal-details file, sends the
// anonymous details (the server gives a new patient its id), writes the
// identity into the file and tells the notifier; a failed save keeps the
// form open with what was typed. A read-only patient cannot be saved.
class Tfanonymouspatientdetails : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfanonymouspatientdetails(QWidget* parent = nullptr);
    ~Tfanonymouspatientdetails() override;

    // The server patient; -1 for a new one.
    int32_t FInternetPatientID = -1;
    // The patient's details may not be changed.
    bool FReadOnly = false;
    // The details were loaded; the form is shown only then.
    bool FOpenedOK = false;

    // Refills every choice list (as shown before each use).
    void FillChoiceLists();
    // Loads the patient of FInternetPatientID into the details and the
    // controls; FOpenedOK tells whether it could be.
    void LoadPatient();
    // "&OK": saves both details; closes with OK when the server took them.
    void actnSaveExecute();
    // "Add Existing": merges the jobs and agents of the patient's records.
    void actnAddExistingJobsExecute();
    void actnAddExistingAgentsExecute();

    const TAnonymousPatientDetailsReadOnly& PatientDetails() const { return FPatientDetails.Locked(); }
    const TInternetPersonalDetails& PersonalDetails() const { return FPersonalDetails; }

    QTabWidget* pcDetails;
    // Patient
    QLineEdit* edtFirstName;
    QLineEdit* PatientID;
    QDateEdit* dtpDOB;
    QLineEdit* edtMiddleNames;
    QLineEdit* edtFamilyName;
    TNumericEdit* neHeight;
    QComboBox* cbRace;
    QComboBox* cbSex;
    // Clinical
    QComboBox* cbsmokinghistory;
    QComboBox* cbatopy;
    QComboBox* cbpreviousasthma;
    QLineEdit* edtpd20atwork;
    QLineEdit* edtpd20awayfromwork;
    QDateEdit* dtpfirstexposure;
    QComboBox* cbimprovingweekends;
    QComboBox* cbimprovingholidays;
    QComboBox* cbregion;
    QComboBox* cboamorelikelythannot;
    // Audit
    QComboBox* cboccupationalhistory;
    QComboBox* cbfev1fvc;
    QComboBox* cbserialpeakflows;
    QComboBox* cbspecificige;
    QComboBox* cbemploymentadvice;
    QComboBox* cbcompensationadvice;
    // Workplace
    QComboBox* cbWorkplace;
    TfrJobs* frJobs;
    TfrAgents* frAgents;
    QLabel* lexistingjobs;
    QLabel* lexistingagents;
    QPushButton* btnAddExistingJobs;
    QPushButton* btnAddExistingAgents;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPatientPage();
    void BuildClinicalPage();
    void BuildAuditPage();
    void BuildWorkplacePage();
    void ClearControls();
    void FillControls();
    void ReadControls();
    // Binds the frames to the details' jobs and agents and shows them.
    void BindFrames();
    // The "found" labels and "Add Existing" buttons, shown while there is
    // something to add.
    void UpdateExistingActions();

    TAnonymousPatientDetailsContainer FPatientDetails;
    TInternetPersonalDetails FPersonalDetails;
};

// Shows "Tarvo Audit Scheme" for the server patient (-1: a new one) and
// answers its modal result: mrOk when the details were saved, mrCancel when
// they were not or could not be loaded (the form is then not shown).
int ShowAuditSchemeDetails(int32_t internetPatientId);
