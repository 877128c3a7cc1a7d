/*
 * Turns what the user does in a grid cell into changes of the record. Typed text goes through two
 * steps: DecideCommit only classifies it and touches nothing, and ApplyCommit then carries out the
 * kind it returned. The event key and a dragged mark each have a single function that decides and
 * acts. The functions that alter the record do so inside a TUpdateBracket. A cell's readings or
 * events arrive as timeline positions, which must be in ascending order because deletions walk
 * them from the back.
 */
#include "entry/DataSheetGrid.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

// What typing, the event key and a dragged mark do to the record.
namespace DataSheetGrid {

namespace {

// The kinds that count as the preceding marker when the event key looks back; items of other kinds
// are passed over.
constexpr TarvoEventTypes CycleMarkers{oeWakeUp, oeStartWork, oeEndWork, oeGoToBed};

} // namespace

QString ReadOnlyRecordMessage()
{
    return QStringLiteral("This record is read only, editing is not allowed.");
}

QString EditingRefusedMessage()
{
    return QStringLiteral("Editing is only allowed if all the work exposures are ticked and none of the "
                          "interpretation items are "
                          "ticked and if the Patient is not read only.");
}

// Compares the number of items and the start and end date-times, in whole milliseconds, not the
// items between. Two empty lists match without their dates being read.
bool DisplayListIsTimeline(const TSpirometryListReadOnly& list, const TSpirometryListReadOnly& timeline)
{
    return list.Count() == timeline.Count()
        && (list.Count() == 0
            || (DateTimeToMSecs(list.StartDateTime()) == DateTimeToMSecs(timeline.StartDateTime())
                && DateTimeToMSecs(list.EndDateTime()) == DateTimeToMSecs(timeline.EndDateTime())));
}

QString TooLargeMessage()
{
    return QStringLiteral("Readings over 2147483647 are not allowed");
}

QString NegativeMessage()
{
    return QStringLiteral("Readings below 0 are not allowed");
}

QString NotANumberMessage(const QString& trimmedText)
{
    return QStringLiteral("\"") + trimmedText + QStringLiteral("\" is not a number, so it was not recorded.");
}

// The order of the tests matters: empty text is settled before the missing value, since it means
// clearing the cell, not a bad number. The scaling comes before the range tests, so these judge
// the value that would be stored.
TCommit DecideCommit(const QString& trimmedText, std::optional<double> value, int readings, bool timesTenRule,
    const TTimesTen& timesTen)
{
    if (trimmedText.isEmpty())
        return {readings > 0 ? ckDeleteAll : ckNothing, 0};
    if (!value)
        return {ckNotANumber, 0};
    double v = *value;
    // With Below60 ticked, 45 becomes 450 while 60 stays 60; with Below90 ticked, 85 becomes 850.
    if (timesTenRule && timesTen.Checked) {
        if (timesTen.Below60 && v < 60)
            v *= 10;
        if (timesTen.Below90 && v < 90)
            v *= 10;
    }
    if (v < 0)
        return {ckNegative, v};
    // Infinities and not-a-number too: no reading holds them.
    if (!(v < 2147483647.0))
        return {ckTooLarge, v};
    // A typed zero leaves the cell as it is, even when it holds readings; only empty text clears
    // it.
    if (v == 0)
        return {ckNothing, 0};
    // A lone reading is changed in place, an empty cell gets a new one, and two or more are
    // replaced by a single reading.
    if (readings == 1)
        return {ckSetValue, v};
    if (readings == 0)
        return {ckAdd, v};
    return {ckReplace, v};
}

// For ckSetValue, readings must hold at least one position, as front() is taken unchecked. The
// date-time is used only where a reading is added, so changing a value in place does not use it.
void ApplyCommit(TSpirometryRecord& record, const TCommit& commit, const std::vector<int>& readings,
    KDFReadingType type, TDateTime at)
{
    TUpdateBracket<TSpirometryRecord> bracket(record);
    switch (commit.Kind) {
    case ckSetValue:
        record.Timeline().getReading(readings.front()).setValue(type, float(commit.Value));
        break;
    case ckDeleteAll:
    case ckReplace:
        // Highest position first, so the positions still to be deleted stay valid: with 4 and 5,
        // deleting 4 first would move the other item to 4. The replacement is added only
        // afterwards, for the same reason.
        for (auto i = readings.rbegin(); i != readings.rend(); ++i)
            record.Timeline().Delete(*i);
        if (commit.Kind == ckReplace)
            record.AddReading(at, {float(commit.Value)}, {type});
        break;
    case ckAdd:
        record.AddReading(at, {float(commit.Value)}, {type});
        break;
    default:
        break;
    }
}

// Each string lists the types, as digits, that the key steps through after a given preceding
// marker. It is written twice so that a following digit exists for the last one. After oeWakeUp,
// type 2 is found at 0 and gives 4, 4 gives 0, and 0 gives 2 again.
TarvoEventType NextEventType(TarvoEventType previous, TarvoEventType current)
{
    QString cycle;
    switch (previous) {
    case oeWakeUp:
        cycle = QStringLiteral("240240");
        break;
    case oeStartWork:
        cycle = QStringLiteral("3030");
        break;
    case oeEndWork:
        cycle = QStringLiteral("420420");
        break;
    default:
        cycle = QStringLiteral("1010");
        break;
    }
    const QChar digit = QChar(u'0' + int(current));
    const int at = int(current) <= 9 ? cycle.indexOf(digit) : -1; // -1 when absent: the cycle's first
    return TarvoEventType(cycle.at(at + 1).digitValue());
}

// Spreads the markers around the cell's time so that they sort in a fixed order: for a cell at
// 08:00 the four fall at 07:58, 07:59, 08:01 and 08:02, leaving 08:00 itself to the other types.
TDateTime EventDateTime(TDateTime cellDateTime, TarvoEventType type)
{
    // A TDateTime counts days, so a minute is 1/1440.
    const TDateTime minute = 1.0 / (24 * 60);
    switch (type) {
    case oeWakeUp:
        return cellDateTime - 2 * minute;
    case oeStartWork:
        return cellDateTime - minute;
    case oeEndWork:
        return cellDateTime + minute;
    case oeGoToBed:
        return cellDateTime + 2 * minute;
    default:
        return cellDateTime;
    }
}

// Positions in events are used on both list and the timeline, so the two must hold the same items
// in the same order. Two or more events in the cell are deleted and nothing takes their place.
void ApplyEventKey(TSpirometryRecord& record, const TSpirometryListReadOnly& list,
    const std::vector<int>& events, TDateTime at)
{
    TUpdateBracket<TSpirometryRecord> bracket(record);
    TSpirometryList& timeline = record.Timeline();
    if (events.size() >= 2) {
        for (auto i = events.rbegin(); i != events.rend(); ++i)
            timeline.Delete(*i);
        return;
    }
    const TarvoEventType current =
        events.empty() ? oeNothing : list.getSpirometryReadOnly(events.front()).ItemType();
    // An event in the cell is its own reference; for an empty cell it is the position just after
    // the last item before the cell's time.
    const int reference = events.empty() ? list.IndexBeforeDateTime(at) + 1 : events.front();
    const int previous = list.PreviousEvent(CycleMarkers, reference);
    const TarvoEventType next =
        NextEventType(previous < 0 ? oeNothing : list.getSpirometryReadOnly(previous).ItemType(), current);
    // Both types were read before this point because the deletion may shift the positions that
    // list was searched by. When next is oeNothing the cell ends up without an event.
    if (!events.empty())
        timeline.Delete(events.front());
    if (next != oeNothing)
        timeline.AddEvent(EventDateTime(at, next), next);
}

// The item must belong to the record's timeline and outlive the bracket, as its date is read again
// afterwards. A date below day 2, which is 1 January 1900, is refused before anything changes.
TMarkMove MoveMarkedItem(TSpirometryRecord& record, TSpirometryContainer& item, TDateTime dt)
{
    if (dt < 2.0)
        return mmBefore1900;
    {
        // The inner scope closes the bracket before the comparison below; read any earlier, the
        // date would still be the one just set.
        TUpdateBracket<TSpirometryRecord> bracket(record);
        item.SetDateTime(dt);
    }
    // The timeline puts its markers right when the bracket closes.
    return DateTimeToMSecs(item.DateTime()) == DateTimeToMSecs(dt) ? mmMoved : mmRearranged;
}

QString Before1900Message()
{
    return QStringLiteral("Dates before 1900 are not allowed.");
}

QString MarkerOrderMessage()
{
    return QStringLiteral("Tarvo enforces Bed events to go after bed readings and Wake events to go before "
                          "waking readings. Your "
                          "change was about to break this so Tarvo hasn't allowed it");
}

} // namespace DataSheetGrid
