#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/FormatSettings.h"

#include <QString>

// A date-time through the original's format patterns (letters in either case):
//   d, dd        day without / with a leading zero
//   ddd, dddd    short / long day name ("Sun", "Sunday")
//   ddddd        the short date format; dddddd the long date format
//   m, mm        month without / with a leading zero; mmm, mmmm its short /
//                long name; but m or mm right after an hour means minutes
//                (letters in between break the link, separators do not)
//   yy, yyyy     two- / four-digit year
//   h, hh        hour (12-hour clock when an am/pm marker follows)
//   n, nn        minute; s, ss second; z, zzz millisecond
//   t, tt        the short / long time format; c the short date and, when
//                the time is not midnight, a blank and the long time format
//   am/pm, a/p   the marker in the case written; ampm the AM and PM strings
//   /  :         the date and time separators
//   '...' "..."  text written as it stands; other characters as they stand
// The value is first rounded to the millisecond. An empty pattern means "c".
QString FormatDateTime(
    const QString& format, TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());

// FormatDateTime of "c", of the short date format and of the long time format.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());
