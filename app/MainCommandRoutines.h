#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ScopedHook.h"

#include <cstdint>
#include <vector>

class IMainWindow;
class TSpirometryRecordContainer;

// The routines of the record server, the EPR link and the audit reports that some File, View and
// Tools commands run, and the offer of the local backups after the log-on. The start-up puts its
// own in place for the run (TStartUpRoutines, app/StartUpRoutines.h); without routines in place
// the commands that need them stay disabled, so nothing offered fails quietly, and "Save All"
// saves through the main window.
class IMainCommandRoutines
{
public:
    virtual ~IMainCommandRoutines() = default;

    // "Open": the server's "Open file(s)" dialog; opens the chosen records through "Opening
    // Records" and answers their server record ids (none when cancelled or nothing was opened).
    virtual std::vector<int32_t> OpenServerRecords() = 0;
    // "Save All": saves every modified record in the "Save All" batch window.
    virtual void SaveAllOpenRecords() = 0;
    // "Save local backups" and the offer after the log-on: uploads the local backups.
    virtual void SaveLocalBackupsToInternet() = 0;
    // The start date the new-record wizard asked for.
    virtual TDateTime LastNewRecordStartDate() = 0;
    // Whether the new-record wizard was cancelled during the last save ("New" keeps a record whose
    // save failed open only when the wizard was not cancelled).
    virtual bool NewRecordWizardCancelled() = 0;
    // "Save to Different Patient": the dialog on the record; answers OK.
    virtual bool SaveToDifferentPatient(TSpirometryRecordContainer& record) = 0;
    // "Tarvo Audit Patient Data": the audit details of a server patient, and the choose-patient
    // audit dialog for a patient (or -1).
    virtual void ShowAuditSchemeDetails(int32_t patientId) = 0;
    virtual void ChooseAuditSchemePatient(int32_t patientId) = 0;
    // The child windows of the audit reports, opened by the window-opening rule of their class.
    virtual void OpenAuditPatientReport(IMainWindow& form) = 0;
    virtual void OpenAuditCenterReport(IMainWindow& form) = 0;
    // The EPR commands (never visible).
    virtual void NewEPRRecord(IMainWindow& form) = 0;
    virtual void SaveAsNewEPRRecord(IMainWindow& form) = 0;
    virtual void AddHistoricalRecordToEPR(IMainWindow& form) = 0;
};

// Whether routines are in place.
bool MainCommandRoutinesInPlace();
// The routines in place; raises Exception when there are none.
IMainCommandRoutines& MainCommandRoutines();
// Puts routines in place (none: the commands that need them are disabled); answers those they
// replace.
IMainCommandRoutines* RegisterMainCommandRoutines(IMainCommandRoutines* routines);
using TScopedMainCommandRoutines = TScopedHook<IMainCommandRoutines*, RegisterMainCommandRoutines>;
