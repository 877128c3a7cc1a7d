#pragma once

#include <QString>

class IProcessUserMessageNestable;
class IMainWindow;
class TSpirometryRecordContainer;

// Records of the EPR opened through its "Open Record from EPR" dialog.

// "Open From EPR": the dialog; on Open its files go into "Use these files:"
// with their EPR record ids and without joining the recent files; the first
// open record of a chosen EPR record id becomes current and its report opens.
void OpenFromEPR(IMainWindow& form);

// The EPR search of the supplemental-information import: the record whose
// file is stub.KXF in the EPR, opened into "Use these files:" with its
// messages under results; none when the EPR has no such record or it is
// refused.
TSpirometryRecordContainer* OpenEprRecordOfStub(const QString& stub, IProcessUserMessageNestable& results);
