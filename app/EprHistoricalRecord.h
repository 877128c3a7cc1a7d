#pragma once

class IMainWindow;
class TSpirometryRecordContainer;

// The EPR link's writing operations as the shell reaches them.

// "Add Historical Record to EPR": with the hourglass and the main window
// disabled, the EPR module adds the current record as a historical record;
// when it answers true the record is closed.
void AddHistoricalRecordToEPR(IMainWindow& form);

// The record save's EPR saver: the EPR module rewrites the record in the EPR;
// answers whether it was written.
bool SaveRecordInEPR(TSpirometryRecordContainer& record);
