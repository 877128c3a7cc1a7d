#pragma once

#include "session/SpreadsheetWorkbook.h"

#include <QString>

// Longest text a cell of the format holds; longer texts are cut to it.
constexpr int XlsxMaxTextLength = 32767;
// The format's bounds, counted from 1.
constexpr int32_t XlsxRows = 1048576;
constexpr int32_t XlsxColumns = 16384;

// Whether the name can name a worksheet: 1 to 31 characters, none of
// [ ] : * ? / \, and no apostrophe at either end.
bool IsValidWorksheetName(const QString& name);

// Writes the workbook as an .xlsx file, atomically: a temporary file in the
// same folder, renamed over the file once whole, so that a failure leaves any
// earlier file as it was. Texts are stored as texts (never as formulas),
// numbers as numbers (one that is not finite
// leaves its cell blank) and date-times as the format's date serials shown as
// "dd/mm/yyyy hh:mm"; the active sheet is the one shown first. A failure
// raises EVaskComException naming the file.
void SaveXlsxWorkbook(const TSpreadsheetWorkbook& workbook, const QString& fileName);
