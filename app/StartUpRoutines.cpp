/*
 * Connects the main window's command interface to the free functions that carry the commands out.
 * Each method hands its arguments on and returns the result unchanged; the class keeps no state,
 * so the order of calls does not matter to it.
 */
#include "app/StartUpRoutines.h"

#include "app/AuditReportWindows.h"
#include "app/EprHistoricalRecord.h"
#include "app/EprRecordWizards.h"
#include "windows/server/AuditSchemeDetails.h"
#include "windows/server/ChooseAuditSchemePatient.h"
#include "windows/server/OpenInternet.h"
#include "windows/server/RecordSave.h"
#include "windows/server/SaveAll.h"
#include "windows/server/SaveAsDifferentInternetPatient.h"
#include "windows/server/SaveLocalBackups.h"

std::vector<int32_t> TStartUpRoutines::OpenServerRecords()
{
    return OpenRecordsFromServer();
}

// The leading :: picks the free function of the same name. Without it the method would call itself
// without end, and the same holds for the other methods written this way.
void TStartUpRoutines::SaveAllOpenRecords()
{
    ::SaveAllOpenRecords();
}

void TStartUpRoutines::SaveLocalBackupsToInternet()
{
    ::SaveLocalBackupsToInternet();
}

TDateTime TStartUpRoutines::LastNewRecordStartDate()
{
    return ::LastNewRecordStartDate();
}

// The free function has another name here, so it needs no ::.
bool TStartUpRoutines::NewRecordWizardCancelled()
{
    return WizardCancelled();
}

bool TStartUpRoutines::SaveToDifferentPatient(TSpirometryRecordContainer& record)
{
    return ::SaveToDifferentPatient(record);
}

void TStartUpRoutines::ShowAuditSchemeDetails(int32_t patientId)
{
    ::ShowAuditSchemeDetails(patientId);
}

void TStartUpRoutines::ChooseAuditSchemePatient(int32_t patientId)
{
    ::ChooseAuditSchemePatient(patientId);
}

void TStartUpRoutines::OpenAuditPatientReport(IMainWindow& form)
{
    ::OpenAuditPatientReport(form);
}

void TStartUpRoutines::OpenAuditCenterReport(IMainWindow& form)
{
    ::OpenAuditCenterReport(form);
}

void TStartUpRoutines::NewEPRRecord(IMainWindow& form)
{
    ::NewEPRRecord(form);
}

void TStartUpRoutines::SaveAsNewEPRRecord(IMainWindow& form)
{
    ::SaveAsNewEPRRecord(form);
}

void TStartUpRoutines::AddHistoricalRecordToEPR(IMainWindow& form)
{
    ::AddHistoricalRecordToEPR(form);
}
