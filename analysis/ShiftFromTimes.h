#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"

#include <optional>

// The shift a worker was on, worked out from the times of the work events of
// one analysed day. Times of day are compared on whole milliseconds, so the
// stated limits hold exactly (a start at 11:00 is a day shift, an end at
// 23:00 an afternoon shift). Every limit is inclusive as written below.
// A date-time whose date part does not fit a 32-bit integer raises
// ERangeError.

// Start 02:00 ... 11:00 day; before 02:00 or after 18:00 night; otherwise
// (after 11:00 up to 18:00) afternoon.
TarvoShiftType GetShiftFromStartTime(TDateTime start);

// End 12:00 ... 19:00 day; before 12:00 or after 23:00 night; otherwise
// (after 19:00 up to 23:00) afternoon.
TarvoShiftType GetShiftFromEndTime(TDateTime end);

// The start decides day and night as GetShiftFromStartTime does; a start in
// the afternoon band stays afternoon when the end is before 03:00 or on the
// start's own date, and becomes night when the end is on a later date at
// 03:00 or after.
TarvoShiftType GetShiftFromWorkTimes(TDateTime start, TDateTime end);

// The first start of work, the last end of work and the last discontinuity
// of a day (absent when the day has none): a discontinuity gives osBlank,
// no work event osRest, otherwise the rule for the work events present.
TarvoShiftType ShiftFromTimes(
    std::optional<TDateTime> start, std::optional<TDateTime> end, std::optional<TDateTime> discontinuity);

// tsYes for the working shifts (day, afternoon, night, generic work), tsNo
// for rest, tsNotSure for a day without data.
T3S IsShiftWorking(TarvoShiftType shift);
