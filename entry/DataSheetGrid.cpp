/*
 * Fills a sheet of day columns and hour rows with readings and event markers, placed either by the
 * clock or by their order within pseudo-days, and maps between cells, times, mouse points and
 * keys. Both fills clear the display, set headers and labels, place the items and build the
 * reading hints last, from the pairs collected while placing. A pair holds a pseudo-day number and
 * an index into its records, whereas Readings and Events hold indexes into the whole list. Nothing
 * is kept between calls.
 */
#include "entry/DataSheetGrid.h"

#include "analysis/ExtremeReadings.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "record/GraphPens.h"
#include "record/KDFExceptions.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryList.h"
#include "record/WorkExposure.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace DataSheetGrid {

// Rows start at hour 1: hour 1 is row 0 and hour 23 is row 22. Hour 0 closes the column of the day
// before, so hour 0 of the second day lands in column 0, last row.
TCell CellOf(TDateTime dt, TDateTime firstDay)
{
    const int hour = HourOfDay(dt);
    int day = DayNumber(dt) - DayNumber(firstDay);
    int row = hour - 1;
    if (hour == 0) {
        --day;
        row = Hours - 1;
    }
    // A time outside the sheet is told by the day alone, -1 before it and Days after it; callers
    // must test the day before they use the cell as an index.
    if (day < 0)
        return {-1, Hours - 1};
    if (day >= Days)
        return {Days, 0};
    return {day, row};
}

TDateTime CellDateTime(TDateTime firstDay, int day, int row)
{
    // Row 0 gives 01:00 and row 23 gives 24/24, midnight at the start of the next day, which
    // CellOf leads back to the same cell.
    return std::trunc(firstDay) + day + (row + 1) / 24.0;
}

TDateTime ColumnDay(TDateTime dt)
{
    // The same rule as in CellOf: hour 0 belongs to the day before.
    return DayNumber(dt) - (HourOfDay(dt) == 0 ? 1 : 0);
}

QString RowLabel(int row)
{
    // Row 11 gives 12/24, which is noon, and row 23 gives midnight.
    return FormatDateTime(QStringLiteral("h am/pm"), (row + 1) / 24.0);
}

int EventPicture(TarvoEventType type)
{
    // Raises for a type without a picture, so the fills ask IsEventMarker first.
    switch (type) {
    case oeWakeUp:
        return epWakeUp;
    case oeStartWork:
        return epStartWork;
    case oeEndWork:
        return epEndWork;
    case oeGoToBed:
        return epGoToBed;
    case oeMedication:
        return epMedication;
    case oeDiscontinuity:
        return epDiscontinuity;
    default:
        throw EKDFException(QStringLiteral("Not an event marker: ") + QString::number(int(type)));
    }
}

namespace {

// A reading's value and style bits, from a reading or an interpreted reading.
struct TReadingLook
{
    double Value = 0;
    int Style = 0;
};

TReadingLook LookOfReading(const TSpirometryItemReadOnly& item, KDFReadingType type,
    const QSet<const TSpirometryItemReadOnly*>& outlying)
{
    TReadingLook look;
    const TSpirometryReadingReadOnly* solar = nullptr;
    if (item.ItemType() == oeReading) {
        solar = &item.AsReading();
        look.Value = solar->getValue(type);
    } else {
        // An interpreted reading brings its own value, whatever type was asked for. Its
        // SolarReading may be null, and then only bold can apply.
        look.Value = item.AsInterpretedReading().Reading();
        solar = item.AsInterpretedReading().SolarReading();
    }
    if (outlying.contains(&item))
        look.Style |= csBold;
    if (solar && solar->Status() != rcsUnassigned)
        look.Style |= csItalic;
    // rcsNotOK passes the test above as well, so such a reading is both italic and struck out.
    if (solar && solar->Status() == rcsNotOK)
        look.Style |= csStrikeOut;
    return look;
}

QSet<const TSpirometryItemReadOnly*> OutlyingItems(const TTarvoExtremeReadings* outlying)
{
    // Membership goes by the address of the item, not its time or value, so bold appears only
    // where the list or pseudo-day holds the very same objects. Without outlying readings the set
    // is empty.
    QSet<const TSpirometryItemReadOnly*> items;
    if (outlying)
        for (int i = 0; i < outlying->Count(); ++i)
            items.insert(&outlying->Locked().getSpirometryReadOnly(i));
    return items;
}

QString PictureHintLine(const TSpirometryItemReadOnly& marker)
{
    return EventTypeDesc(marker.ItemType())
        + FormatDateTime(QStringLiteral(", d mmmm h:nn am/pm"), marker.DateTime());
}

bool IsReadingItem(const TSpirometryItemReadOnly& item)
{
    return item.ItemType() == oeReading || item.ItemType() == oeInterpretedReading;
}

void ClearGrid(TDisplay& display)
{
    for (TCellDisplay& cell : display.Grid)
        cell = TCellDisplay();
    // Headers, row labels, corner, year and mark limits are not reset here, so each fill has to
    // set them itself.
    for (int d = 0; d < Days; ++d) {
        display.ReadingMarks[d].clear();
        display.EventMarks[d].clear();
        display.HeaderHints[d].clear();
    }
}

void AddReadingToCell(TCellDisplay& cell, bool overlap, const TReadingLook& look, KDFReadingType type)
{
    // From the second reading on, the cell shows "Overlap" in place of a number, and styles add
    // up: a bold reading followed by an italic one leaves both. The first reading sets the style
    // afresh.
    if (overlap) {
        cell.Text = QStringLiteral("Overlap");
    } else {
        cell.Text = Format(ReadingTypeFormat(type), {look.Value});
        cell.Style = 0;
    }
    cell.Style |= look.Style;
}

// several: an earlier marker is already in the cell.
void AddMarkerToCell(TCellDisplay& cell, bool several, const TSpirometryItemReadOnly& marker)
{
    // Looked up even when epSeveral will be shown, so a type without a picture raises before the
    // cell is changed.
    const int picture = EventPicture(marker.ItemType());
    cell.Picture = several ? int(epSeveral) : picture;
    if (several)
        cell.PictureHint += u'\n';
    cell.PictureHint += PictureHintLine(marker);
}

// The reading hints of every cell from its (day, index) pairs.
void SetReadingHints(const TFillSource& source, TDisplay& display)
{
    if (!source.Days)
        return;
    for (TCellDisplay& cell : display.Grid) {
        QStringList lines;
        for (const auto& [day, index] : cell.ReadingPairs) {
            bool mustShow = false;
            lines << source.Days->DescribeReading(day, index, true, mustShow);
        }
        cell.Hint = lines.join(u'\n');
    }
}

void SetDayHints(const TFillSource& source, TDisplay& display)
{
    for (int d = 0; d < Days; ++d) {
        // FirstDay may be negative or reach past the last pseudo-day, and such columns get an
        // empty hint. With FirstDay -2, column 3 shows pseudo-day 1.
        const int day = source.FirstDay + d;
        display.HeaderHints[d] = source.Days && day >= 0 && day < source.Days->Count()
            ? source.Days->DescribeDay(source.Days->getPseudoDayReadOnly(day))
            : QString();
    }
}

} // namespace

void FillByDate(const TFillSource& source, TDisplay& display)
{
    ClearGrid(display);
    const TDateTime first = std::trunc(source.FirstDayDate);
    display.Corner = QStringLiteral("Time");
    display.Year = FormatDateTime(QStringLiteral("yyyy"), first);
    for (int d = 0; d < Days; ++d) {
        display.Headers[d] = FormatDateTime(QStringLiteral("ddd dd mmm"), first + d);
        // The marks of 10 March run from 00:30:01 that day to 00:29:59 on the 11th, so
        // neighbouring columns share no moment.
        display.MarkStart[d] = first + d + EncodeTime(0, 30, 1, 0);
        display.MarkEnd[d] = first + d + 1 + EncodeTime(0, 29, 59, 0);
    }
    for (int r = 0; r < Hours; ++r)
        display.RowLabels[r] = RowLabel(r);
    // Headers, labels and day hints are complete before the return below, so an empty list still
    // shows a dated sheet.
    SetDayHints(source, display);
    if (!source.List || source.List->Count() == 0)
        return;

    const TSpirometryListReadOnly& list = *source.List;
    const QSet<const TSpirometryItemReadOnly*> outlying = OutlyingItems(source.Outlying);
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = list.getSpirometryReadOnly(i);
        const bool reading = IsReadingItem(item);
        if (!reading && !item.IsEventMarker())
            continue;
        const TCell cell = CellOf(item.DateTime(), first);
        if (cell.Day < 0)
            continue;
        // Stopping here relies on the list being in time order; earlier items were merely skipped.
        if (cell.Day >= Days)
            break;
        TCellDisplay& shown = display.Grid[CellIndex(cell.Day, cell.Row)];
        if (reading) {
            // Asked before the index is added, otherwise the first reading would count as
            // overlapping itself. The markers below follow the same order.
            const bool overlap = !shown.Readings.empty();
            shown.Readings.push_back(i);
            display.ReadingMarks[cell.Day].push_back({item.DateTime(), i});
            AddReadingToCell(
                shown, overlap, LookOfReading(item, source.ReadingType, outlying), source.ReadingType);
        } else {
            AddMarkerToCell(shown, !shown.Events.empty(), item);
            shown.Events.push_back(i);
            display.EventMarks[cell.Day].push_back({item.DateTime(), i});
        }
    }

    // The first pass knows items by their list index, but hints and blows need pseudo-day pairs.
    // So the pseudo-days are walked too, and CellOf puts their items into the same cells. Items
    // off the sheet are skipped on both sides, with no early stop.
    if (source.Days)
        for (int d = 0; d < source.Days->Count(); ++d) {
            const TSpirometryListReadOnly& items = source.Days->getPseudoDayReadOnly(d).Records();
            for (int k = 0; k < items.Count(); ++k) {
                const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
                const bool reading = IsReadingItem(item);
                if (!reading && !item.IsEventMarker())
                    continue;
                const TCell cell = CellOf(item.DateTime(), first);
                if (cell.Day < 0 || cell.Day >= Days)
                    continue;
                TCellDisplay& shown = display.Grid[CellIndex(cell.Day, cell.Row)];
                (reading ? shown.ReadingPairs : shown.EventPairs).emplace_back(d, k);
            }
        }
    // Must follow the pass above, which supplies the pairs the hints are made from.
    SetReadingHints(source, display);
}

void FillByOrder(const TFillSource& source, TDisplay& display)
{
    ClearGrid(display);
    display.Corner = QStringLiteral("Order");
    display.Year.clear();
    for (int d = 0; d < Days; ++d) {
        display.Headers[d] = QStringLiteral("Pseudo ") + QString::number(source.FirstDay + d + 1);
        // These columns stand for no calendar day, so their mark limits are zero.
        display.MarkStart[d] = display.MarkEnd[d] = 0;
    }
    for (int r = 0; r < Hours; ++r)
        display.RowLabels[r] = QString::number(r + 1);
    SetDayHints(source, display);
    if (!source.Days)
        return;
    const QSet<const TSpirometryItemReadOnly*> outlying = OutlyingItems(source.Outlying);
    for (int d = 0; d < Days; ++d) {
        const int day = source.FirstDay + d;
        if (day < 0 || day >= source.Days->Count())
            continue;
        const TSpirometryListReadOnly& items = source.Days->getPseudoDayReadOnly(day).Records();
        for (int k = 0; k < items.Count(); ++k) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
            // Item k goes to row k, and items beyond the last row gather in it, where a second
            // reading shows "Overlap". An item that is neither reading nor marker still uses up
            // its row, which stays blank.
            TCellDisplay& shown = display.Grid[CellIndex(d, std::min(k, Hours - 1))];
            if (IsReadingItem(item)) {
                const bool overlap = !shown.ReadingPairs.empty();
                // Stores the pseudo-day number, not the column: with FirstDay 5, column 2 stores
                // 7. SetReadingHints and ReadingsWithBlows look the day up by that number.
                shown.ReadingPairs.emplace_back(day, k);
                AddReadingToCell(
                    shown, overlap, LookOfReading(item, source.ReadingType, outlying), source.ReadingType);
            } else if (item.IsEventMarker()) {
                AddMarkerToCell(shown, !shown.EventPairs.empty(), item);
                shown.EventPairs.emplace_back(day, k);
            }
        }
    }
    SetReadingHints(source, display);
}

std::vector<const TSpirometryReadingReadOnly*> ReadingsWithBlows(
    const TPseudoDayListReadOnly& days, const TCellDisplay& cell)
{
    std::vector<const TSpirometryReadingReadOnly*> readings;
    // The pairs are indexes, so days must be the same list, unchanged, that the cell was filled
    // from. The pointers returned last no longer than the items they refer to.
    for (const auto& [day, index] : cell.ReadingPairs) {
        const TSpirometryItemReadOnly& item =
            days.getPseudoDayReadOnly(day).Records().getSpirometryReadOnly(index);
        // Blows belong to the measured reading, so an interpreted one is followed to its
        // SolarReading; where that is null the pair is left out.
        const TSpirometryReadingReadOnly* reading = item.ItemType() == oeInterpretedReading
            ? item.AsInterpretedReading().SolarReading()
            : (item.ItemType() == oeReading ? &item.AsReading() : nullptr);
        if (reading && reading->Blows().Count() > 0)
            readings.push_back(reading);
    }
    return readings;
}

TCell CellAtPoint(QPoint point, const QRect& firstCell, int lastRowTop, int lastDayLeft)
{
    const int rowSpan = lastRowTop - firstCell.y();
    const int daySpan = lastDayLeft - firstCell.x();
    // The span covers Hours - 1 rows, so the quotient counts rows below the first cell and 1 is
    // added for that cell. With a first cell from y 20 to 29 and rows of 10, y 45 gives 15/10 + 1
    // = 2.5, hence row 2. QRect::bottom() is the last pixel inside, which is why 1 is added to it.
    const int row = int(std::trunc(double(point.y() - (firstCell.bottom() + 1)) * (Hours - 1) / rowSpan + 1));
    const int day = int(std::trunc(double(point.x() - (firstCell.right() + 1)) * (Days - 1) / daySpan + 1));
    // Points outside the grid go to the nearest edge cell.
    return {std::clamp(day, 0, Days - 1), std::clamp(row, 0, Hours - 1)};
}

TDateTime ClampFirstDay(
    TDateTime wanted, bool editing, bool listEmpty, TDateTime listFirst, TDateTime listLast)
{
    TDateTime first = std::trunc(wanted);
    // While editing, or with an empty list, the sheet may start on days outside the list.
    if (!editing && !listEmpty) {
        first = std::max(first, listFirst);
        // Applied after the lower limit, so it wins when the list is shorter than the sheet: the
        // sheet then starts before listFirst and ends on listLast. Both are used as given, so they
        // must be whole days for the result to be one.
        first = std::min(first, listLast - (Days - 1));
    }
    // Comes last, so the floor holds even where the list's limits would give an earlier day.
    return std::max(first, 2.0);
}

TNavigation Navigate(TCell from, TNavigationKey key, int hour)
{
    TCell to = from;
    switch (key) {
    case nkUp:
        --to.Row;
        break;
    case nkDown:
        ++to.Row;
        break;
    case nkPageUp:
        to.Row -= 6;
        break;
    case nkPageDown:
        to.Row += 6;
        break;
    case nkDayLeft:
        --to.Day;
        break;
    case nkDayRight:
        ++to.Day;
        break;
    // Goes to the next cell with this hour on a twelve-hour clock. For hour 3 the rows are 2 and
    // 14: from row 0 it goes to 2, from 2 to 14, and from 14 to row 2 of the next day.
    case nkHour: {
        const int am = hour - 1;
        const int pm = hour + 11;
        if (to.Row < am)
            to.Row = am;
        else if (to.Row < pm)
            to.Row = pm;
        else {
            to.Row = am;
            ++to.Day;
        }
        break;
    }
    }
    // One correction is enough, as the moves above go at most 6 rows past an edge when the start
    // lies in the grid. Page up from row 2 gives -4, which becomes row Hours - 4 of the day
    // before.
    if (to.Row < 0) {
        to.Row += Hours;
        --to.Day;
    } else if (to.Row >= Hours) {
        to.Row -= Hours;
        ++to.Day;
    }
    TNavigation result;
    // Past either side the target stays in the edge column with its new row, and Scroll gives the
    // direction; moving the sheet is left to the caller.
    if (to.Day < 0) {
        to.Day = 0;
        result.Scroll = -1;
    } else if (to.Day >= Days) {
        to.Day = Days - 1;
        result.Scroll = 1;
    }
    result.Target = to;
    return result;
}

} // namespace DataSheetGrid
