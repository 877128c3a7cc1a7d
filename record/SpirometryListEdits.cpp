/*
 * Moves, deletes and spreads out stretches of a timeline by changing item dates in place. The
 * insert and delete commands are built from two loops: IncrementDateTime shifts everything from a
 * moment onwards, and the DeleteRecordsByTime form taking event types removes a half-open range.
 * Both compare whole milliseconds, so a boundary does not depend on floating-point fractions. The
 * brackets nest, so a deletion followed by a shift counts as one change.
 */
#include "foundation/core/CheckedInt.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryList.h"

// The stretch edits of the editable timeline. Each walks the items by
// position inside one update bracket: nothing re-sorts until the bracket
// closes, so every item is visited exactly once while dates change.

namespace {
int32_t TotalMonths(int32_t months, int32_t years)
{
    // Both steps are checked for overflow. The parts may differ in sign: 14 months and -1 year
    // give 2 months.
    return CheckedAdd(months, CheckedMul(12, years));
}

// dt + days, then the calendar-month shift.
TDateTime Moved(TDateTime dt, TDateTime days, int32_t months)
{
    // The order matters at month ends: 30 January plus one day and one month becomes 31 January,
    // then the last day of February; the month first would end on 1 March in a common year.
    const TDateTime moved = MSecsToDateTime(DateTimeToMSecs(dt) + DurationMSecs(days));
    return months == 0 ? moved : IncMonth(moved, months);
}

constexpr TDateTime OneHour = 1.0 / 24;
} // namespace

void TSpirometryList::IncrementDateTime(TDateTime fromDT, TDateTime days, int32_t months, int32_t years)
{
    // Worked out before the bracket opens, so an overflow raises with all dates untouched.
    const int32_t shift = TotalMonths(months, years);
    const int64_t from = DateTimeToMSecs(fromDT);
    TUpdateBracket<TVaskList> bracket(*this);
    for (int i = 0; i < Count(); ++i) {
        TSpirometryContainer& item = getSpirometry(i);
        if (DateTimeToMSecs(item.DateTime()) >= from)
            item.SetDateTime(Moved(item.DateTime(), days, shift));
    }
}

void TSpirometryList::IncrementDateTime(TDateTime fromDT, TDateTime incDT)
{
    IncrementDateTime(fromDT, incDT, 0, 0);
}

void TSpirometryList::InsertHour(TDateTime day)
{
    IncrementDateTime(day, OneHour, 0, 0);
}

void TSpirometryList::InsertDay(TDateTime day)
{
    IncrementDateTime(day, 1, 0, 0);
}

void TSpirometryList::InsertYear(TDateTime year)
{
    IncrementDateTime(year, 0, 0, 1);
}

void TSpirometryList::DeleteHour(TDateTime day)
{
    // Spans both steps, so no sort or marker adjustment can happen between the deletion and the
    // shift.
    TUpdateBracket<TVaskList> bracket(*this);
    DeleteRecordsByTime(day, OneHour, 0, 0, true, true);
    // Deleting from 09:00 moves a reading at 10:15 to 09:15, and a custom item kept at 09:20 to
    // 08:20.
    IncrementDateTime(day, -OneHour, 0, 0);
}

void TSpirometryList::DeleteDay(TDateTime day)
{
    TUpdateBracket<TVaskList> bracket(*this);
    DeleteRecordsByTime(day, 1, 0, 0, true, true);
    IncrementDateTime(day, -1, 0, 0);
}

void TSpirometryList::DeleteYear(TDateTime year)
{
    TUpdateBracket<TVaskList> bracket(*this);
    // Uses a calendar year, not a fixed number of days, so a leap year loses all 366 days.
    DeleteRecordsByTime(year, 0, 0, 1, true, true);
    IncrementDateTime(year, 0, 0, -1);
}

void TSpirometryList::MoveStartDate(TDateTime newDate)
{
    if (Count() == 0)
        return;
    const TDateTime first = StartDateTime();
    // Starting a day before the first item makes sure it is included. The difference is in whole
    // days, so times of day survive: from day 100 to day 103 adds 3, and an earlier target gives a
    // negative shift.
    IncrementDateTime(first - 1, DayNumber(newDate) - DayNumber(first));
}

void TSpirometryList::DeleteTimeRange(TDateTime fromDT, TDateTime toDT, bool events, bool readings)
{
    DeleteRecordsByTime(fromDT, toDT, events, readings);
}

void TSpirometryList::DeleteTimeRange(TDateTime fromDT, TDateTime toDT, TarvoEventTypes eventTypes)
{
    DeleteRecordsByTime(fromDT, toDT, eventTypes);
}

void TSpirometryList::DeleteRecordsByTime(
    TDateTime fromDT, TDateTime days, int32_t months, int32_t years, bool events, bool readings)
{
    DeleteRecordsByTime(fromDT, Moved(fromDT, days, TotalMonths(months, years)), events, readings);
}

void TSpirometryList::DeleteRecordsByTime(TDateTime fromDT, TDateTime toDT, bool events, bool readings)
{
    // Stays empty when both flags are false, and then nothing is deleted.
    TarvoEventTypes eventTypes;
    if (events)
        eventTypes = eventTypes
            | TarvoEventTypes{oeWakeUp, oeStartWork, oeEndWork, oeGoToBed, oeMedication, oeDiscontinuity};
    if (readings)
        eventTypes = eventTypes | TarvoEventTypes{oeReading, oeInterpretedReading};
    DeleteRecordsByTime(fromDT, toDT, eventTypes);
}

void TSpirometryList::DeleteRecordsByTime(TDateTime fromDT, TDateTime toDT, TarvoEventTypes eventTypes)
{
    const int64_t from = DateTimeToMSecs(fromDT);
    const int64_t to = DateTimeToMSecs(toDT);
    TUpdateBracket<TVaskList> bracket(*this);
    // From the end back to the first item before the range (the rest are earlier still).
    for (int i = Count() - 1; i >= 0; --i) {
        // Going backwards, Delete(i) only shifts positions already visited. Stopping at the first
        // earlier item relies on the list being in time order.
        const TSpirometryItemReadOnly& item = getSpirometryReadOnly(i);
        const int64_t t = DateTimeToMSecs(item.DateTime());
        if (t < from)
            break;
        if (t < to && eventTypes.Contains(item.ItemType()))
            Delete(i);
    }
}

void TSpirometryList::DistributeRecords()
{
    TUpdateBracket<TVaskList> bracket(*this);
    // Zero is the start of the date scale. An item dated 1900 or later lies at least two days past
    // it, so the first of each sort is not taken for a close neighbour.
    int64_t lastMarker = 0;
    int64_t lastOther = 0;
    int64_t lastAny = 0;
    for (int i = 0; i < Count(); ++i) {
        TSpirometryContainer& item = getSpirometry(i);
        // A reference, so that the assignment at the end of the pass updates whichever of the two
        // was chosen.
        int64_t& lastOfKind = item.Locked().IsEventMarker() ? lastMarker : lastOther;
        const int64_t old = DateTimeToMSecs(item.DateTime());
        int64_t t = old;
        // Readings at 09:00, 09:00 and 09:10 become 09:00, 10:00:01 and 11:00:02; a gap of exactly
        // one hour is widened too.
        if (t - lastOfKind <= MSecsPerHour)
            t = lastOfKind + MSecsPerHour + 1000;
        // Keeps the dates strictly rising across both sorts: a first marker at 09:30 following
        // that reading at 11:00:02 goes to 11:01:02.
        if (t <= lastAny)
            t = lastAny + MSecsPerMinute;
        if (t != old)
            item.SetDateTime(MSecsToDateTime(t));
        lastOfKind = t;
        lastAny = t;
    }
}

TDateTime TSpirometryList::findNextFreeTime(TDateTime dt) const
{
    int64_t t = DateTimeToMSecs(dt);
    int i = 0;
    // Only an item at exactly dt, to the millisecond, makes it taken; one a second away does not.
    while (i < Count() && DateTimeToMSecs(getSpirometryReadOnly(i).DateTime()) != t)
        ++i;
    if (i == Count())
        return dt;
    for (++i; i < Count(); ++i) {
        const int64_t next = DateTimeToMSecs(getSpirometryReadOnly(i).DateTime());
        // With items at 09:00, 09:01 and 09:05, asking for 09:00 gives 09:02. A gap of exactly one
        // minute continues the run, so the time returned falls before the next item.
        if (next - t > MSecsPerMinute)
            break;
        t = next;
    }
    return MSecsToDateTime(t + MSecsPerMinute);
}
