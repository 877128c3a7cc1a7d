/*
 * Converts between day-count date-times and calendar or clock parts. Decoding rounds the value to
 * whole milliseconds once and takes both the day and the time of day from that same count, so the
 * two agree about which side of midnight a value lies on. Encoding works out the day with integer
 * arithmetic and joins the time through CombineDateTime, which keeps the sign rule for days before
 * day 0. The Try functions report bad parts by returning false, and the plain encoders turn that
 * into an exception.
 */
#include "foundation/core/DateTime.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are taken to start in March, which puts the leap day last; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment makes
    // the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. Adding -3 to the unsigned month wraps round to m - 3, as intended: 30
    // December has month index 9, giving (153 * 9 + 2) / 5 = 275, plus 29 makes 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// 1899-12-30 counted from 1970-01-01.
// constexpr: date-times built during static initialisation of other files need it.
constexpr int64_t DayZeroFromUnix = DaysFromCivil(1899, 12, 30);

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    // The month must be tested before DaysInAMonth is called, because that raises on a bad month
    // and this function has to return false instead. The date is left untouched on failure.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    date = static_cast<TDateTime>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DayZeroFromUnix);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return false;
    time =
        static_cast<TDateTime>(MSecsOfTime(hour, minute, second, msec)) / static_cast<TDateTime>(MSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    // The time is subtracted for negative days so that it still reads forward from midnight: day
    // -1 at 06:00 is -1.25, not -0.75.
    return date < 0 ? date - time : date + time;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return CombineDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

int64_t DateTimeToMSecs(TDateTime value)
{
    return Round(static_cast<Extended>(value) * MSecsPerDay);
}

TDateTime MSecsToDateTime(int64_t msecs)
{
    const int64_t day = msecs / MSecsPerDay;
    // The remainder has the sign of the count, so its size is the clock time: -108000000 ms splits
    // into day -1 and 21600000 ms, and becomes -1.25.
    const int64_t time = std::llabs(msecs % MSecsPerDay);
    return CombineDateTime(
        static_cast<TDateTime>(day), static_cast<TDateTime>(time) / static_cast<TDateTime>(MSecsPerDay));
}

int32_t DayNumber(TDateTime value)
{
    // Division goes towards zero, which suits the sign rule: -1.25 lies in day -1, not -2.
    return static_cast<int32_t>(DateTimeToMSecs(value) / MSecsPerDay);
}

int32_t TimeOfDayMSecs(TDateTime value)
{
    return static_cast<int32_t>(std::llabs(DateTimeToMSecs(value) % MSecsPerDay));
}

int64_t DurationMSecs(TDateTime span)
{
    return Round(static_cast<Extended>(span) * MSecsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    CivilFromDays(DayNumber(value) + DayZeroFromUnix, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    int32_t ms = TimeOfDayMSecs(value);
    hour = ms / MSecsPerHour;
    ms %= MSecsPerHour;
    minute = ms / MSecsPerMinute;
    ms %= MSecsPerMinute;
    second = ms / 1000;
    msec = ms % 1000;
}

void DecodeDateTime(
    TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
}

int DayOfWeek(TDateTime value)
{
    // Day 0 (1899-12-30) was a Saturday.
    const int64_t days = DayNumber(value);
    // The remainder can be negative, so 7 is added before the shift of 6 that places day 0 on
    // Saturday. Day 0 gives 7, day 1 gives 1 and day -1 gives 6.
    return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

TDateTime IncMonth(TDateTime value, int months)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    // Months are counted in one running index so that years carry by themselves: January 2019 less
    // one month is 24227, which is year 2018 with remainder 11, hence December.
    int64_t index = static_cast<int64_t>(year) * 12 + (month - 1) + months;
    // Subtracting 11 rounds negative indexes down, keeping the month within 1 to 12 until the year
    // check rejects them.
    const int64_t newYear = index >= 0 ? index / 12 : (index - 11) / 12;
    const int newMonth = static_cast<int>(index - newYear * 12) + 1;
    if (newYear < 1 || newYear > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const int newDay = std::min(day, DaysInAMonth(static_cast<int>(newYear), newMonth));
    const TDateTime date = EncodeDate(static_cast<int>(newYear), newMonth, newDay);
    // Keep the exact time of day unless rounding to the millisecond carried it into the next day.
    const TDateTime wholeDays = std::trunc(value);
    // For a value a hair below 5, the decoded date is already day 5 while truncation gives 4;
    // keeping the fraction would add nearly a whole extra day.
    const TDateTime time =
        DayNumber(value) == static_cast<int32_t>(wholeDays) ? std::fabs(value - wholeDays) : 0.0;
    return CombineDateTime(date, time);
}
