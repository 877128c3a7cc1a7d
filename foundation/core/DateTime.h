#pragma once

#include <cstdint>

// Date-times are day counts: day 0 is 30 December 1899, the whole part is the
// day and the fraction the local clock time of day, with no time zone.
// Days before day 0 are negative; their fraction still counts forward from
// midnight (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

constexpr int64_t MSecsPerDay = 86400000;
constexpr int32_t MSecsPerHour = 3600000;
constexpr int32_t MSecsPerMinute = 60000;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Raises EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time);
// Raises EConvertError "Invalid argument to time encode".
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// A date plus a time of day, keeping the time counting forward for days before 1899-12-30.
TDateTime CombineDateTime(TDateTime date, TDateTime time);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

// Decoding first rounds the value to a whole millisecond, as every other
// reading of a date-time in the program does.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
void DecodeDateTime(
    TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second, int& msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// The same clock time the given number of calendar months later (earlier
// when negative). A day past the end of the new month becomes its last day
// (31 January plus one month is 28 or 29 February). Raises EConvertError
// "Invalid argument to date encode" when the year leaves 1 to 9999.
// A time within half a millisecond of midnight counts as that midnight, so
// the day is never counted twice.
TDateTime IncMonth(TDateTime value, int months = 1);

// --- Whole-millisecond views ---------------------------------------------
// Every comparison of a time of day or a duration against a stated limit goes
// through these, so that an exact 11:00 or 00:30 lands where it is meant to.

// The value in whole milliseconds since day 0 (rounded, halves to even).
int64_t DateTimeToMSecs(TDateTime value);
TDateTime MSecsToDateTime(int64_t msecs);

// The day the value falls on after rounding to the millisecond.
int32_t DayNumber(TDateTime value);

// Milliseconds since midnight, 0 .. MSecsPerDay - 1.
int32_t TimeOfDayMSecs(TDateTime value);

// A length of time in whole milliseconds (negative for negative spans).
int64_t DurationMSecs(TDateTime span);

constexpr int32_t MSecsOfTime(int hour, int minute, int second = 0, int msec = 0)
{
    return hour * MSecsPerHour + minute * MSecsPerMinute + second * 1000 + msec;
}
