#pragma once

// Sets common header data on several open records. The user chooses the
// records ("Many Patient Data Entry": "Edit" / "Keep the same"), edits
// their combined header in "Set All Patient Data", where values the records
// do not share read "Various", confirms the list of changed fields (Cancel
// is the default), and exactly those changes go into every chosen record
// (session/ManyPatientHeaderChanges.h); the log of what was done to each
// record shows in the results window. Cancelling at any step, or changing
// nothing ("No Changes"), leaves every record as it was. Nothing is saved.
class TManyPatientDataEntry
{
public:
    // Raises what combining the records raises; nothing has changed then.
    void EnterData();
};
