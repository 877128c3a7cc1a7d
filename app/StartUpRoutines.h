#pragma once

#include "app/MainCommandRoutines.h"

// The routines of the main window's commands as the program runs them: the record server's
// windows, the audit-scheme windows and the EPR wizards. The start-up puts them in place for the
// run.
class TStartUpRoutines final : public IMainCommandRoutines
{
public:
    std::vector<int32_t> OpenServerRecords() override;
    void SaveAllOpenRecords() override;
    void SaveLocalBackupsToInternet() override;
    TDateTime LastNewRecordStartDate() override;
    bool NewRecordWizardCancelled() override;
    bool SaveToDifferentPatient(TSpirometryRecordContainer& record) override;
    void ShowAuditSchemeDetails(int32_t patientId) override;
    void ChooseAuditSchemePatient(int32_t patientId) override;
    void OpenAuditPatientReport(IMainWindow& form) override;
    void OpenAuditCenterReport(IMainWindow& form) override;
    void NewEPRRecord(IMainWindow& form) override;
    void SaveAsNewEPRRecord(IMainWindow& form) override;
    void AddHistoricalRecordToEPR(IMainWindow& form) override;
};
