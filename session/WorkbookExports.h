#pragma once

#include <functional>

class TExcelComProgram;
class TSpirometryRecordListReadOnly;

// The two research workbooks of the open records, written through the
// spreadsheet client of the program options and shown to the user.

// The frame both run in: the client from CreateExcelComObject, opened and
// hidden (any error there raises Exception "Error opening Excel " + its
// message, and nothing is written); write; then shown (the user is asked
// where to keep the workbook) and freed. When write raises, the partial
// workbook is shown and freed likewise before the error goes on.
void ExportThroughExcel(const std::function<void(TExcelComProgram& excel)>& write);

// "Gearwick Spreadsheet": one row per patient on the sheet "Data". Each
// patient's records, but those with a "p051 Record Screen" note, are combined
// and split into three study periods (up to 23 August 2004, 17 September to
// 1 December 2004, from 8 December 2004), each period's main scores in a
// block of 23 columns, then the study notes of the combined record.
void WriteResearchSpreadsheet(TExcelComProgram& excel, const TSpirometryRecordListReadOnly& records);
void ExportResearchSpreadsheet(const TSpirometryRecordListReadOnly& records);

// "Pre Post Shift Readings": one row on the sheet "Pre Post Shift" per work
// period with a reading at least 30 minutes before its start (and after the
// last waking) and one at least 240 minutes after its start, before its end.
void WritePrePostShift(TExcelComProgram& excel, const TSpirometryRecordListReadOnly& records);
void ExportPrePostShift(const TSpirometryRecordListReadOnly& records);

// The same over every open record, in the order of the open-records registry.
void ExportResearchSpreadsheet();
void ExportPrePostShift();
