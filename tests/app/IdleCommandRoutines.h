#pragma once

#include "app/MainCommandRoutines.h"

// Routines of the main window's commands for tests to put in place: each does nothing (and
// answers nothing, as if no wizard ran) unless a test overrides it.
class TIdleCommandRoutines : public IMainCommandRoutines
{
public:
    std::vector<int32_t> OpenServerRecords() override { return {}; }
    void SaveAllOpenRecords() override { }
    void SaveLocalBackupsToInternet() override { }
    TDateTime LastNewRecordStartDate() override { return 0; }
    bool NewRecordWizardCancelled() override { return true; }
    bool SaveToDifferentPatient(TSpirometryRecordContainer&) override { return false; }
    void ShowAuditSchemeDetails(int32_t) override { }
    void ChooseAuditSchemePatient(int32_t) override { }
    void OpenAuditPatientReport(IMainWindow&) override { }
    void OpenAuditCenterReport(IMainWindow&) override { }
    void NewEPRRecord(IMainWindow&) override { }
    void SaveAsNewEPRRecord(IMainWindow&) override { }
    void AddHistoricalRecordToEPR(IMainWindow&) override { }
};
