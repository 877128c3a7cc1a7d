#pragma once

class TMainCommands;
class IMainWindow;
class TfMDE;

// The View commands of the main window: the demographics editor, the data
// sheet, the report and graph windows, the audit commands, next and previous
// patient and full screen (category "View").
void AddViewCommands(TMainCommands& commands, IMainWindow& form);

// The report window of the current record: the first one brought to the
// front, else a new one. Stops with the controller's message when no record
// is open.
void ShowReport(IMainWindow& form);

// The first data sheet brought to the front, or a new one for the current
// record with warnings allowed.
TfMDE* OpenDataSheet(IMainWindow& form);

// After the demographics of the current server record were edited: its
// patient details copied into every other open record of the same server
// patient, unless the patient notifier follows that patient already.
void EnforcePatientDetailsConsistencyInOpenInternetFiles(IMainWindow& form);
