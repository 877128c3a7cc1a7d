#pragma once

#include <QString>

class IProcessUserMessage;
class PlatformStringList;
class TExcelComProgram;
class TSpirometryRecordContainer;

// Turns the ".WK1" worksheet that Micro Medical meters export into a new
// record. The worksheet holds:
//
//   A1          "Unit ID:" and the patient's ID
//   A3          the patient's full name
//   row 6 on    A date, B time of one blow; D its FEV1 in litres per second
//               (or the text "Timeout": no blow), E its FVC, F its PEF in
//               litres per second
//
// The data end at the first row without a date-time and without D, E and F.
// The blows of one date-time (rows of one date-time are expected together)
// make one reading holding the largest of each value: PEF = F x 60,
// FEV1 = D x 60, FVC = E, with the number of blows (at most 255).
class TMicroMedical
{
public:
    // Reads fileName through the opened spreadsheet client. The record gets
    // the worksheet's path with ".KD1" as its file name, the path as the file
    // it was converted from, the text after "Unit ID:" (trimmed) as the ID,
    // the names of A3, the meter "Other Linear" named "Micro Medical" and the
    // readings; its description and the record go into enterInto, whose
    // holder owns the record from then on, and the record is answered.
    //
    // A1 without "Unit ID:" reports "Cell 'A1' does not contain the text
    // 'Unit ID:'"; any error reports "Unexpected Error: " and its message.
    // Both set the status "error", keep nothing and answer null. The main
    // window's wait bar, when there is a free one, shows the progress and is
    // ended however the import ends.
    TSpirometryRecordContainer* AddFromMicroMedicalWK1(const QString& fileName, PlatformStringList& enterInto,
        TExcelComProgram& prog, IProcessUserMessage* messageprocessor);
};
