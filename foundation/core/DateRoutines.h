#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

#include <cstdint>

// Dates and durations in words, ordinal day numbers, range tests, validity
// ranges of date and time parts, and hour-of-day arithmetic.

// A duration (in days) in words, in the units whose flag is set:
// "1 year, 1 month and 4 days", "2 days and 12 hours", "" for nothing.
// Years and months are calendar months counted back from 30 December 1899;
// the rest is split after rounding the duration to the millisecond (a time
// within half a millisecond of a whole day counts as that day). The amount
// of a unit whose flag is off is dropped, not carried into smaller units.
// A negative duration is written as its length.
QString DurationToText(TDateTime duration, bool years, bool months, bool days, bool hours, bool minutes,
    bool seconds, bool milliseconds);

// A date range in words with ordinal days: "1st March to the 5th of April 2019",
// "3rd to the 9th". The start's month (monthFormat) and year (yearFormat)
// are written only where they differ from the end's; the end's month when it
// differs or alwaysMonth, its year when it differs or alwaysYear. A range
// within one day gives the day, its month and year when asked, and
// singleDaySuffix; a longer one ends with rangeSuffix. Formats are
// FormatDateTime patterns such as "mmmm" and "yyyy".
QString DateRangeToText(TDateTime startDate, TDateTime endDate, bool alwaysMonth, bool alwaysYear,
    const QString& monthFormat, const QString& yearFormat, const QString& singleDaySuffix,
    const QString& rangeSuffix);

// One date in the style of DateRangeToText: "5th April 2019".
QString DateToText(
    TDateTime date, bool showMonth, bool showYear, const QString& monthFormat, const QString& yearFormat);

// n followed by its ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th.
QString OrdinalText(int n);

// low <= value <= high.
bool DateInRange(TDateTime low, TDateTime high, TDateTime value);

// Whether either end of one range lies within the other, ends included.
bool DateRangesOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);

// Validity ranges of the parts of a date and a time read from text: year
// 100 to 9999, month 1 to 12, day 1 to 31 (whatever the month), hour 0 to
// 23, minute and second 0 to 59.
bool IsValidYear(int year);
bool IsValidMonth(int month);
bool IsValidDay(int day);
bool IsValidHour(int hour);
bool IsValidMinute(int minute);
bool IsValidSecond(int second);

// The hour of the day of |dateTime|, rounded to the nearest hour with halves
// to even: 0 to 24 (from 23:30 on it is 24).
int HourOfDay(TDateTime dateTime);

// Whole days (towards zero) x 24 + the rounded hour of the day. Raises
// ERangeError when the result leaves the 32-bit range.
int32_t HoursSinceDayZero(TDateTime dateTime);
