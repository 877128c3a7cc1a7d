#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ScopedHook.h"

#include <cstdint>
#include <functional>
#include <vector>

class IMainWindow;
class TSpirometryRecordContainer;

// The routines of the record server, the EPR link and the audit reports that
// some File and View commands run. Each is filled where its routine lives;
// a command whose entry is empty stays disabled, so nothing offered fails
// quietly.
struct TMainCommandEntries
{
    // "Open": the server's "Open file(s)" dialog; opens the chosen records
    // through "Opening Records" and answers their server record ids (none
    // when cancelled or nothing was opened).
    std::function<std::vector<int32_t>(IMainWindow& form)> OpenServerRecords;
    // "Save All": saves every modified record in the "Save All" batch window.
    // Empty: the main window's own SaveAll.
    std::function<void(IMainWindow& form)> SaveAllOpenRecords;
    // "Save local backups" and the offer after the log-on: uploads the local
    // backups; empty: backups are not offered.
    std::function<void()> SaveLocalBackupsToInternet;
    // The start date the new-record wizard asked for; empty: none (0).
    std::function<TDateTime()> LastNewRecordStartDate;
    // Whether the new-record wizard was cancelled during the last save;
    // empty: no wizard ran.
    std::function<bool()> NewRecordWizardCancelled;
    // "Save to Different Patient": the dialog on the record; answers OK.
    std::function<bool(TSpirometryRecordContainer& record)> SaveToDifferentPatient;
    // "Tarvo Audit Patient Data": the audit details of a server patient, and
    // the choose-patient audit dialog for a patient (or -1).
    std::function<void(int32_t patientId)> ShowAuditSchemeDetails;
    std::function<void(int32_t patientId)> ChooseAuditSchemePatient;
    // The child windows of the audit reports, opened by the window-opening
    // rule of their own class.
    std::function<void(IMainWindow& form)> OpenAuditPatientReport;
    std::function<void(IMainWindow& form)> OpenAuditCenterReport;
    // The EPR commands (never visible).
    std::function<void(IMainWindow& form)> NewEPRRecord;
    std::function<void(IMainWindow& form)> SaveAsNewEPRRecord;
    std::function<void(IMainWindow& form)> AddHistoricalRecordToEPR;
};

// The program's entries (empty until start-up registers them).
const TMainCommandEntries& MainCommandEntries();
// Registers the entries; returns those they replace.
TMainCommandEntries RegisterMainCommandEntries(TMainCommandEntries entries);
using TScopedMainCommandEntries = TScopedHook<TMainCommandEntries, RegisterMainCommandEntries>;
