#pragma once

class IMainWindow;

// The View commands' audit-scheme report windows, each opened by the
// window-opening rule of its class: "Tarvo Audit Patient Report" the report
// of the current server patient (no record needed), "Tarvo Audit Center
// Report" the clinic's report over a period.
void OpenAuditPatientReport(IMainWindow& form);
void OpenAuditCenterReport(IMainWindow& form);
