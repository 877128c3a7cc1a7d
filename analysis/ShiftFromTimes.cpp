/*
 * Classifies a worker's day by comparing clock times with fixed limits. ShiftFromTimes picks the
 * rule from the events that are present; when both work times are known the start decides, and the
 * end is consulted only for a start in the afternoon band.
 */
#include "analysis/ShiftFromTimes.h"

#include "foundation/core/Exceptions.h"

#include <cmath>
#include <limits>

namespace {

void CheckDatePart(TDateTime value)
{
    const double date = std::trunc(value);
    // The test is negated so that a NaN, for which both comparisons are false, raises as well.
    if (!(date >= std::numeric_limits<int32_t>::min() && date <= std::numeric_limits<int32_t>::max()))
        throw ERangeError();
}

int32_t TimeOfDay(TDateTime value)
{
    CheckDatePart(value);
    return TimeOfDayMSecs(value);
}

} // namespace

TarvoShiftType GetShiftFromStartTime(TDateTime start)
{
    const int32_t s = TimeOfDay(start);
    if (s >= MSecsOfTime(2, 0) && s <= MSecsOfTime(11, 0))
        return osDay;
    if (s < MSecsOfTime(2, 0) || s > MSecsOfTime(18, 0))
        return osNight;
    return osAfternoon;
}

TarvoShiftType GetShiftFromEndTime(TDateTime end)
{
    const int32_t e = TimeOfDay(end);
    if (e >= MSecsOfTime(12, 0) && e <= MSecsOfTime(19, 0))
        return osDay;
    if (e < MSecsOfTime(12, 0) || e > MSecsOfTime(23, 0))
        return osNight;
    return osAfternoon;
}

TarvoShiftType GetShiftFromWorkTimes(TDateTime start, TDateTime end)
{
    const TarvoShiftType byStart = GetShiftFromStartTime(start);
    if (byStart != osAfternoon)
        return byStart;
    const int32_t e = TimeOfDay(end);
    // For a 15:00 start, an end at 02:30 next day stays afternoon and one at 06:00 becomes night;
    // 23:30 on the same date is still afternoon.
    if (e < MSecsOfTime(3, 0) || DayNumber(start) == DayNumber(end))
        return osAfternoon;
    return osNight;
}

TarvoShiftType ShiftFromTimes(
    std::optional<TDateTime> start, std::optional<TDateTime> end, std::optional<TDateTime> discontinuity)
{
    // Tested first, so a discontinuity overrides even a complete pair of work times.
    if (discontinuity)
        return osBlank;
    if (start && end)
        return GetShiftFromWorkTimes(*start, *end);
    if (start)
        return GetShiftFromStartTime(*start);
    if (end)
        return GetShiftFromEndTime(*end);
    return osRest;
}

T3S IsShiftWorking(TarvoShiftType shift)
{
    switch (shift) {
    case osRest:
        return tsNo;
    case osBlank:
        return tsNotSure;
    default:
        return tsYes;
    }
}
