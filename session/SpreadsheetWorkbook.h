#pragma once

#include "foundation/core/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <variant>
#include <vector>

// A workbook held in memory: named worksheets of cells, rows and columns
// counted from 1. The spreadsheet client fills one and writes it out, or
// reads a worksheet file into one.

// A date-time cell: the day count, shown in the workbook as a date and time.
struct TSpreadsheetDateTime
{
    TDateTime Value = 0;
};

// A cell holds a text, a number or a date-time; an absent cell is empty.
using TSpreadsheetCell = std::variant<QString, double, TSpreadsheetDateTime>;

struct TSpreadsheetSheet
{
    QString Name;
    // Keyed by (row, column), so that cells come in row order.
    std::map<std::pair<int32_t, int32_t>, TSpreadsheetCell> Cells;

    // The cell, or null for an empty one.
    const TSpreadsheetCell* Cell(int32_t row, int32_t column) const;
};

struct TSpreadsheetWorkbook
{
    std::vector<TSpreadsheetSheet> Sheets;
    // Index of the active sheet.
    int Active = 0;

    // The sheet of that name without regard to case, or -1.
    int IndexOfSheet(const QString& name) const;
};
