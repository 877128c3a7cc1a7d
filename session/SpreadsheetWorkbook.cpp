/*
 * Finds cells by their (row, column) key and sheets by a linear scan of names, in which the first
 * match wins.
 */
#include "session/SpreadsheetWorkbook.h"

const TSpreadsheetCell* TSpreadsheetSheet::Cell(int32_t row, int32_t column) const
{
    const auto found = Cells.find({row, column});
    return found == Cells.end() ? nullptr : &found->second;
}

int TSpreadsheetWorkbook::IndexOfSheet(const QString& name) const
{
    for (size_t i = 0; i < Sheets.size(); ++i)
        if (Sheets[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}
