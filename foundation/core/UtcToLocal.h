#pragma once

#include "foundation/core/DateTime.h"

#include <QTimeZone>

#include <cstdint>

// Conversion of UTC date-times to the computer's local clock time, through a
// description of the time zone in the shape the original platform gave it.

// A moment or a rule of a time zone change.
// wMonth 0: no change. wYear 0 (recurring): the wDay-th (1 to 4, 5 = last)
// weekday wDayOfWeek (0 = Sunday) of month wMonth, at the local time
// wHour:wMinute:wSecond.wMilliseconds. wYear non-zero (absolute): that exact
// local date-time, for the year wYear only.
struct TSystemTime
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// A time zone: UTC = local standard time + Bias + StandardBias, or local
// daylight time + Bias + DaylightBias (all in minutes). DaylightDate is when
// daylight time starts, StandardDate when it ends, in local clock time.
struct TTimeZoneInformation
{
    int32_t Bias = 0;
    int32_t StandardBias = 0;
    int32_t DaylightBias = 0;
    TSystemTime StandardDate;
    TSystemTime DaylightDate;
};

// The occurrence-th (1 to 4, 5 = last) weekday (1 = Sunday to 7 = Saturday)
// of the month; 0 (no date) for any other occurrence.
TDateTime NthWeekdayOfMonth(int year, int month, int occurrence, int weekday);

// The local date-time at which a rule changes the clock in year; 0 when the
// rule does not apply (no change, an absolute rule of another year, or an
// occurrence out of range).
TDateTime TransitionDate(const TSystemTime& rule, int year);

// True when the zone changes to and from daylight time in year; gives the
// local start of daylight and of standard time and the offsets (minutes,
// UTC = local + offset) in force in each.
bool GetDSTTransitions(const TTimeZoneInformation& zone, int year, TDateTime& daylightStart,
    TDateTime& standardStart, int& standardOffset, int& daylightOffset);

// The local time of a UTC date-time in the zone, with the rules of the UTC
// value's calendar year. A value within 0.1 ms of a change counts as at it.
TDateTime ConvertUTCToLocal(const TTimeZoneInformation& zone, TDateTime utc);

// The description of a zone for the calendar year of a UTC date-time, from
// the zone database, with both changes in absolute form for that year:
// - the daylight start is the year's first change into daylight time and
//   the standard start its last change into standard time (years with more
//   changes, rare, keep only these two), each written as the local clock
//   time just before it;
// - Bias is the standard offset and DaylightBias the extra of daylight time;
// - a year without both changes has no rules (wMonth 0) and takes as Bias
//   the whole offset in force at the value.
// Past years use the rules then in force.
TTimeZoneInformation TimeZoneInformationFor(const QTimeZone& zone, TDateTime utc);

// The computer's local time of a UTC date-time, through the operating
// system's current time zone (which honours TZ).
TDateTime UTCToLocalTime(TDateTime utc);
