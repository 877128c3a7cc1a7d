#pragma once

class IMainWindow;

// Records tied to requests of the EPR through the "New EPR Record" and
// "Save into EPR" wizards.

// "New EPR Record": a new server record through the wizard; on Finish it takes
// the request's file name in the EPR folder (checked before it is
// overwritten) and EPR record id, and opens at the chosen start date.
void NewEPRRecord(IMainWindow& form);

// "Save as New EPR Record": "Save into EPR" on the current record; on OK the
// record takes the request's file name (checked before it is overwritten)
// and is saved.
void SaveAsNewEPRRecord(IMainWindow& form);
