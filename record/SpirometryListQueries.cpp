/*
 * Answers questions about a time-ordered list of timeline items by walking it from one end or the
 * other and reading each item through Item. Searches give a position, or -1 when nothing fits, and
 * compare date-times in whole milliseconds. The early stop in the position searches relies on the
 * time order of the list. NextEventAfterDT and PreviousEventBeforeDT repeat the plain event
 * searches until the time fits too, and InValidEventDT runs the markers through the table in
 * AllowedAfter.
 */
#include "record/SpirometryListQueries.h"

#include <algorithm>
#include <cstdlib>

namespace SpirometryQueries {
namespace {
int64_t MSecsAt(const TVaskListReadOnly& list, int i)
{
    return DateTimeToMSecs(Item(list, i).DateTime());
}

// The markers that take part in the event order, and who may follow whom.
constexpr TarvoEventTypes OrderedMarkers{oeWakeUp, oeStartWork, oeEndWork, oeGoToBed, oeDiscontinuity};

// The set depends on the latest marker alone, so start work and end work may alternate many times
// before a go to bed.
TarvoEventTypes AllowedAfter(TarvoEventType marker)
{
    switch (marker) {
    case oeWakeUp:
        return {oeStartWork, oeGoToBed, oeDiscontinuity};
    case oeStartWork:
        return {oeEndWork};
    case oeEndWork:
        return {oeStartWork, oeGoToBed};
    case oeGoToBed:
        return {oeWakeUp};
    case oeDiscontinuity:
        return {oeGoToBed};
    default:
        return {};
    }
}
} // namespace

const TSpirometryItemReadOnly& Item(const TVaskListReadOnly& list, int i)
{
    // The cast is unchecked: the list must hold nothing but timeline items.
    return static_cast<const TSpirometryItemReadOnly&>(*list.getReadOnlyObject(i));
}

int DayCount(const TVaskListReadOnly& list)
{
    // Without this an empty list would count as one day, since both ends read as 0.
    if (list.Count() == 0)
        return 0;
    // Calendar days count, not elapsed time: 23:00 to 01:00 the next day gives 2, and days without
    // items in between count too.
    return DayNumber(EndDateTime(list)) - DayNumber(StartDateTime(list)) + 1;
}

int ReadingsOnlyCount(const TVaskListReadOnly& list)
{
    int n = 0;
    for (int i = 0; i < list.Count(); ++i)
        n += Item(list, i).IsReading() ? 1 : 0;
    return n;
}

int EventsOnlyCount(const TVaskListReadOnly& list)
{
    int n = 0;
    for (int i = 0; i < list.Count(); ++i)
        n += Item(list, i).IsEventMarker() ? 1 : 0;
    return n;
}

TDateTime StartDateTime(const TVaskListReadOnly& list)
{
    return list.Count() == 0 ? 0 : Item(list, 0).DateTime();
}

TDateTime EndDateTime(const TVaskListReadOnly& list)
{
    return list.Count() == 0 ? 0 : Item(list, list.Count() - 1).DateTime();
}

int NextEvent(const TVaskListReadOnly& list, TarvoEventTypes eventTypes, int startAt)
{
    // The search excludes startAt itself, so a found position can be passed back to go on. Pass -1
    // to begin at position 0; lower values do the same.
    for (int i = std::max(startAt + 1, 0); i < list.Count(); ++i)
        if (eventTypes.Contains(Item(list, i).ItemType()))
            return i;
    return -1;
}

int PreviousEvent(const TVaskListReadOnly& list, TarvoEventTypes eventTypes, int startAt)
{
    // A negative startAt means the end of the list, while 0 finds nothing. A loop that feeds
    // results back must therefore stop at -1, or it starts over from the end.
    const int from = (startAt < 0 || startAt > list.Count()) ? list.Count() : startAt;
    for (int i = from - 1; i >= 0; --i)
        if (eventTypes.Contains(Item(list, i).ItemType()))
            return i;
    return -1;
}

int NextEventAfterDT(const TVaskListReadOnly& list, TDateTime dt, TarvoEventTypes eventTypes, int startAt)
{
    const int64_t limit = DateTimeToMSecs(dt);
    int i = NextEvent(list, eventTypes, startAt);
    // Items in the same millisecond as dt are passed over.
    while (i >= 0 && MSecsAt(list, i) <= limit)
        i = NextEvent(list, eventTypes, i);
    return i;
}

int PreviousEventBeforeDT(
    const TVaskListReadOnly& list, TDateTime dt, TarvoEventTypes eventTypes, int startAt)
{
    const int64_t limit = DateTimeToMSecs(dt);
    int i = PreviousEvent(list, eventTypes, startAt);
    while (i >= 0 && MSecsAt(list, i) >= limit)
        i = PreviousEvent(list, eventTypes, i);
    return i;
}

// The curDT limit affects the returned date-time but not validOrder. Take wake up 07:00, end work
// 17:00, go to bed 22:00: end work may not follow wake up, so a curDT of 0 gives 17:00. A curDT of
// 17:00 that day gives 0, yet validOrder is still false.
TDateTime InValidEventDT(const TVaskListReadOnly& list, TDateTime curDT, bool& validOrder)
{
    const int64_t current = DateTimeToMSecs(curDT);
    validOrder = true;
    TDateTime result = 0;
    bool found = false;
    TarvoEventTypes allowed{oeWakeUp};
    int last = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = Item(list, i);
        if (!OrderedMarkers.Contains(item.ItemType()))
            continue;
        if (!allowed.Contains(item.ItemType())) {
            validOrder = false;
            if (!found && DateTimeToMSecs(item.DateTime()) > current) {
                result = item.DateTime();
                found = true;
            }
        }
        // A misplaced marker also sets what may follow, so one mistake does not make all later
        // markers count as wrong.
        allowed = AllowedAfter(item.ItemType());
        last = i;
    }
    if (last < 0) {
        validOrder = false;
        return 0;
    }
    const TSpirometryItemReadOnly& lastMarker = Item(list, last);
    if (lastMarker.ItemType() != oeGoToBed) {
        validOrder = false;
        // An earlier break in the order takes precedence over the unfinished end.
        if (!found && DateTimeToMSecs(lastMarker.DateTime()) > current)
            result = lastMarker.DateTime();
    }
    return result;
}

void ProcessValuesInTimeRange(const TVaskListReadOnly& list, TDateTime startDT, TDateTime endDT,
    const TSpirometryItemCallBack& callBack)
{
    const int64_t start = TimeOfDayMSecs(startDT);
    const int64_t end = DateTimeToMSecs(endDT);
    const int64_t endTimeOfDay = TimeOfDayMSecs(endDT);
    // endDT is a time of day, with 1 added when the range ends on the next day. For 22:00 to 06:00
    // it is 1.25, so end is 30 hours: c <= end then holds for any time of day, and the second test
    // below adds the times before 06:00.
    const bool throughMidnight = end > MSecsPerDay;
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = Item(list, i);
        if (item.ItemType() != oeInterpretedReading)
            continue;
        const int64_t c = TimeOfDayMSecs(item.DateTime());
        // One condition joins both parts, so a reading that fits both is passed on once.
        if ((start < c && c <= end) || (throughMidnight && c < endTimeOfDay))
            callBack(item);
    }
}

int IndexBeforeDateTime(const TVaskListReadOnly& list, TDateTime dt)
{
    const int64_t limit = DateTimeToMSecs(dt);
    int i = 0;
    while (i < list.Count() && MSecsAt(list, i) <= limit)
        ++i;
    // i stopped at the first later item. With items at 8:00, 9:00 and 10:00 and dt 9:00, i is 2
    // and the answer is 1.
    return i - 1;
}

int IndexAfterDateTime(const TVaskListReadOnly& list, TDateTime dt)
{
    const int64_t limit = DateTimeToMSecs(dt);
    int i = list.Count() - 1;
    while (i >= 0 && MSecsAt(list, i) >= limit)
        --i;
    // When i has not moved from the last item, no item is late enough, and i + 1 equals the count.
    // An empty list ends here as well, with i at -1.
    return i + 1 < list.Count() ? i + 1 : -1;
}

int IndexAtDateTime(const TVaskListReadOnly& list, TDateTime dt)
{
    const int64_t at = DateTimeToMSecs(dt);
    for (int i = 0; i < list.Count(); ++i)
        if (std::llabs(MSecsAt(list, i) - at) < 1000)
            return i;
    return -1;
}

bool anyBlowData(const TVaskListReadOnly& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = Item(list, i);
        // The type test must come first, because AsReading raises for an item of another kind.
        if (item.ItemType() == oeReading && item.AsReading().Blows().Count() > 0)
            return true;
    }
    return false;
}

KDFReadingTypes ReadingTypesAvailable(const TVaskListReadOnly& list)
{
    KDFReadingTypes result;
    for (int i = 0; i < list.Count(); ++i) {
        const TSpirometryItemReadOnly& item = Item(list, i);
        if (item.ItemType() != oeReading)
            continue;
        // A value of 0 means not measured, so it does not make a type available.
        for (KDFReadingType t : EnumValues<KDFReadingType>())
            if (item.AsReading().getValue(t) != 0)
                result.Include(t);
    }
    return result;
}
} // namespace SpirometryQueries
