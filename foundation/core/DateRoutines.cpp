/*
 * Words dates and durations, tests ranges and date parts, and reduces date-times to rounded hours.
 * Durations are split from a whole number of milliseconds and dates from their decoded calendar
 * parts, so a tiny floating-point error does not alter a printed unit. A single date is worded as
 * a range with equal ends, and the two hour functions share one rounding step. No state is kept
 * between calls.
 */
#include "foundation/core/DateRoutines.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/RealNumbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// One row of the table that DurationToText walks from the largest unit to the smallest: the
// amount, whether the caller wants it, and the word to which an "s" is added for amounts other
// than 1.
struct DurationUnit
{
    int64_t count;
    bool shown;
    const char* singular;
};

// The rounded hours in a (signed) part of a day given in milliseconds.
int64_t RoundedHours(int64_t msecs)
{
    // Halves go to the even hour: 5400000 ms (1.5 hours) gives 2, and 9000000 ms (2.5 hours) gives
    // 2 as well.
    return Round(static_cast<Extended>(msecs) / MSecsPerHour);
}

} // namespace

QString DurationToText(TDateTime duration, bool years, bool months, bool days, bool hours, bool minutes,
    bool seconds, bool milliseconds)
{
    const int64_t total = std::llabs(DurationMSecs(duration));
    int64_t dayCount = total / MSecsPerDay;
    int64_t timeOfDay = total % MSecsPerDay;

    // Calendar years and months, counted back from the value read as a date.
    int64_t yearCount = 0;
    int64_t monthCount = 0;
    TDateTime date = static_cast<TDateTime>(dayCount);
    // Whole years come off first, then whole months, and the day count that remains becomes the
    // days. Day 400 is 3 February 1901; one year back is day 35, one month back from there is day
    // 4, and a further month would pass day 0. The result is 1 year, 1 month and 4 days.
    for (TDateTime earlier = IncMonth(date, -12); earlier >= 0; earlier = IncMonth(date, -12)) {
        date = earlier;
        ++yearCount;
    }
    for (TDateTime earlier = IncMonth(date, -1); earlier >= 0; earlier = IncMonth(date, -1)) {
        date = earlier;
        ++monthCount;
    }
    dayCount = static_cast<int64_t>(date);

    const DurationUnit units[] = {
        {yearCount, years, "year"},
        {monthCount, months, "month"},
        {dayCount, days, "day"},
        {timeOfDay / MSecsPerHour, hours, "hour"},
        {timeOfDay % MSecsPerHour / MSecsPerMinute, minutes, "minute"},
        {timeOfDay % MSecsPerMinute / 1000, seconds, "second"},
        {timeOfDay % 1000, milliseconds, "millisecond"},
    };
    QStringList parts;
    for (const DurationUnit& unit : units) {
        // Zero amounts are left out before joining, so " and " lands in front of the last unit
        // actually printed.
        if (!unit.shown || unit.count == 0)
            continue;
        QString part = IntToStr(unit.count) + u' ' + QString::fromLatin1(unit.singular);
        if (unit.count != 1)
            part += u's';
        parts.append(part);
    }
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i == parts.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += parts.at(i);
    }
    return text;
}

QString DateRangeToText(TDateTime startDate, TDateTime endDate, bool alwaysMonth, bool alwaysYear,
    const QString& monthFormat, const QString& yearFormat, const QString& singleDaySuffix,
    const QString& rangeSuffix)
{
    int startYear, startMonth, startDay, endYear, endMonth, endDay;
    DecodeDate(startDate, startYear, startMonth, startDay);
    DecodeDate(endDate, endYear, endMonth, endDay);
    QString text = OrdinalText(startDay);
    // The decoded days are compared, not the raw values, so two different times on one day still
    // count as a single day.
    if (startYear == endYear && startMonth == endMonth && startDay == endDay) {
        if (alwaysMonth)
            text += u' ' + FormatDateTime(monthFormat, startDate);
        if (alwaysYear)
            text += u' ' + FormatDateTime(yearFormat, startDate);
        return text + singleDaySuffix;
    }
    const bool monthsDiffer = startMonth != endMonth;
    const bool yearsDiffer = startYear != endYear;
    if (monthsDiffer)
        text += u' ' + FormatDateTime(monthFormat, startDate);
    if (yearsDiffer)
        text += u' ' + FormatDateTime(yearFormat, startDate);
    // From 1 March to 5 April 2019 with alwaysYear set, the months differ and the years do not, so
    // the pieces are "1st", " March", " to the 5th", " of April" and " 2019", then the range
    // suffix.
    text += QStringLiteral(" to the ") + OrdinalText(endDay);
    if (monthsDiffer || alwaysMonth)
        text += QStringLiteral(" of ") + FormatDateTime(monthFormat, endDate);
    if (yearsDiffer || alwaysYear)
        text += u' ' + FormatDateTime(yearFormat, endDate);
    return text + rangeSuffix;
}

QString DateToText(
    TDateTime date, bool showMonth, bool showYear, const QString& monthFormat, const QString& yearFormat)
{
    // Equal ends always take the single-day branch, so the range suffix is never used.
    return DateRangeToText(date, date, showMonth, showYear, monthFormat, yearFormat, QString(), QString());
}

QString OrdinalText(int n)
{
    // Remainders keep the sign of n.
    const int units = n % 10;
    // This isolates the tens digit to catch the teens: 112 has units 2 and tens 12 - 2 = 10, so it
    // stays "112th", while 122 has tens 20 and becomes "122nd".
    const int tens = n % 100 - units;
    const char* suffix = "th";
    if (tens != 10 && tens != -10) {
        if (units == 1)
            suffix = "st";
        else if (units == 2)
            suffix = "nd";
        else if (units == 3)
            suffix = "rd";
    }
    return IntToStr(n) + QString::fromLatin1(suffix);
}

bool DateInRange(TDateTime low, TDateTime high, TDateTime value)
{
    return low <= value && value <= high;
}

bool DateRangesOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2)
{
    // The first two tests miss a range 1 that encloses range 2: with 1 to 10 and 3 to 5, neither 1
    // nor 10 lies within 3 to 5. The tests the other way round find it.
    return DateInRange(start2, end2, start1) || DateInRange(start2, end2, end1)
        || DateInRange(start1, end1, start2) || DateInRange(start1, end1, end2);
}

bool IsValidYear(int year)
{
    return year >= 100 && year <= 9999;
}

bool IsValidMonth(int month)
{
    return month >= 1 && month <= 12;
}

bool IsValidDay(int day)
{
    return day >= 1 && day <= 31;
}

bool IsValidHour(int hour)
{
    return hour >= 0 && hour <= 23;
}

bool IsValidMinute(int minute)
{
    return minute >= 0 && minute <= 59;
}

bool IsValidSecond(int second)
{
    return second >= 0 && second <= 59;
}

int HourOfDay(TDateTime dateTime)
{
    // The fraction of the day in whole milliseconds, so that 23:30 is exactly 23.5 hours.
    const int64_t fraction = Round(Frac(std::fabs(static_cast<Extended>(dateTime))) * MSecsPerDay);
    // The result is not wrapped at midnight: 23:30 is 23.5 hours and rounds to 24, whereas 22:30
    // rounds to the even 22.
    return static_cast<int>(RoundedHours(fraction));
}

int32_t HoursSinceDayZero(TDateTime dateTime)
{
    const Extended value = dateTime;
    // Days and fraction are rounded separately: 2.75 gives 2 * 24 = 48 plus 18, so 66.
    const int64_t days = Trunc(value);
    const int64_t fraction = Round(Frac(value) * MSecsPerDay);
    int64_t hours;
    // A value too large even for 64-bit hours raises EIntOverflow here, before the 32-bit range
    // check can raise ERangeError.
    if (__builtin_mul_overflow(days, int64_t{24}, &hours)
        || __builtin_add_overflow(hours, RoundedHours(fraction), &hours))
        throw EIntOverflow();
    if (hours < std::numeric_limits<int32_t>::min() || hours > std::numeric_limits<int32_t>::max())
        throw ERangeError();
    return static_cast<int32_t>(hours);
}
