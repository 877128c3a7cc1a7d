#pragma once

#include "session/SpreadsheetWorkbook.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Reading of Lotus 1-2-3 worksheets (.WKS, .WK1): a sequence of records, each
// a little-endian type and length followed by that many bytes, from the
// beginning-of-file record to the end-of-file record. The cells kept are
// integers, numbers, labels (without their alignment prefix), the cached
// values of formulas and the text results of string formulas; every other
// record is skipped. Texts are Windows-1252. A number that is not finite
// (Lotus's ERR and NA) leaves its cell empty.
//
// The file comes from outside: every length, row and column is checked
// against the record and the file, and nothing in it is run.

constexpr int64_t MaxWk1FileSize = 16 * 1024 * 1024;
// Lotus 1-2-3's own bounds, counted from 1.
constexpr int32_t Wk1Rows = 8192;
constexpr int32_t Wk1Columns = 256;

// Reads the worksheet into sheet (its name left alone). False, with the
// reason, when the bytes are not a whole worksheet; sheet is then undefined.
bool ParseWk1Worksheet(QByteArrayView bytes, TSpreadsheetSheet& sheet, QString& reason);

// The same for a file, refusing one above MaxWk1FileSize or one that cannot
// be read; the sheet takes the file's base name.
bool ReadWk1Worksheet(const QString& fileName, TSpreadsheetSheet& sheet, QString& reason);
