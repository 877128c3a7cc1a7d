/*
 * Lays a record out on weekly pages in one walk over the timeline, turning each date-time into a
 * page, day and row. The walk relies on the timeline being in time order, both to stop early and
 * to spot items that share a cell.
 */
#include "entry/DataSheetPrintPlan.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/NumericRoutines.h"
#include "record/Demographic.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include <map>

namespace DataSheetPrintPlan {

// Drops the time of day and steps back at most six days, which is the case for a Sunday.
TDateTime MondayOnOrBefore(TDateTime date)
{
    TDateTime monday = DayNumber(date);
    // DayOfWeek: 1 = Sunday, 2 = Monday.
    while (DayOfWeek(monday) != 2)
        monday -= 1;
    return monday;
}

TPlan Plan(const TSpirometryRecordReadOnly& record)
{
    const TSpirometryListReadOnly& timeline = record.Timeline();
    TPlan plan;
    plan.WeekStart = MondayOnOrBefore(timeline.StartDate());
    // The 1 counts the last day itself: from a Monday to the Monday after is 7 + 1 = 8 days, hence
    // two pages.
    plan.Pages = RoundUp((timeline.EndDate() - plan.WeekStart + 1) / 7.0);
    const int32_t firstDay = DayNumber(plan.WeekStart);

    // The last reading and the last event printed in a cell of each page.
    struct TLast
    {
        int ReadingCell = -1;
        int EventCell = -1;
    };
    // Cell numbers repeat on each page, so they are kept by page. Readings and events are tracked
    // apart, so an event between two readings of one hour does not hide that they share a cell.
    std::map<int, TLast> last;
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        const TDateTime at = item.DateTime();
        int day = DayNumber(at) - firstDay;
        int row = HourOfDay(at) - 1;
        // Hour 0 of Tuesday goes to row 23 of Monday, the same cell as Monday's hour 24.
        if (row < 0) {
            row = 23;
            --day;
        }
        // An hour 0 on the first Monday belongs to the Sunday before, which has no page. This must
        // precede the division, as -1 / 7 is 0.
        if (day < 0)
            continue;
        const int page = day / 7;
        if (page >= plan.Pages)
            break;
        TPrintedItem printed{page, day % 7, row, item.ItemType() == oeReading, {}};
        const int cell = printed.Day * 24 + printed.Row;
        TLast& onPage = last[page];
        if (printed.Reading) {
            printed.Text = onPage.ReadingCell == cell
                ? QStringLiteral("Over")
                : record.Demographic().FormatForReadingType(timeline.getReadingReadOnly(i));
            onPage.ReadingCell = cell;
        } else {
            printed.Text =
                onPage.EventCell == cell ? QStringLiteral("X ") : EventTypeShortDesc(item.ItemType());
            onPage.EventCell = cell;
        }
        plan.Items.push_back(printed);
    }
    return plan;
}

} // namespace DataSheetPrintPlan
