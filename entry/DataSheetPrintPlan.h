#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

#include <vector>

class TSpirometryRecordReadOnly;

// Where the paper data sheet prints each item of a record: one page a week,
// Monday to Sunday, one row an hour. An item goes to the row of its rounded
// hour: hour 0 to the previous day's 12 am row at the bottom, hours 1 to 24 to
// rows 0 to 23 of its own day.
namespace DataSheetPrintPlan {

struct TPrintedItem
{
    int Page = 0; // from 0
    int Day = 0; // 0 = Monday
    int Row = 0; // 0 = the 1 am row, 23 = the 12 am row
    bool Reading = false;
    // The value or event code, or "Over" and "X " for the second in a cell.
    QString Text;
};

struct TPlan
{
    // The Monday of the first page.
    TDateTime WeekStart = 0;
    int Pages = 0;
    std::vector<TPrintedItem> Items;
};

// The Monday on or before the date.
TDateTime MondayOnOrBefore(TDateTime date);

// The plan of the record: the first item's week to the last item's; an empty
// record has the one page of the week of day 0. Readings print their value of
// the interpretation's reading type, other items their event code.
TPlan Plan(const TSpirometryRecordReadOnly& record);

} // namespace DataSheetPrintPlan
