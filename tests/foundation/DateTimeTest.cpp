/*
 * Checks the encoding and decoding of TDateTime, the helpers that work in whole milliseconds and
 * the day of the week. Day 0 is 30 December 1899, and earlier dates are negative while their time
 * still counts forward from midnight. Decoding rounds to the millisecond before it splits a value,
 * and the millisecond helpers let times be compared exactly where the doubles might differ
 * slightly.
 */
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

struct DateCase
{
    int year, month, day;
    double serial;
};

// GoogleTest finds this function by its name and argument type and uses it to show a failing case
// as a date instead of raw bytes.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.year << "-" << c.month << "-" << c.day;
}

class DateRoundTrip : public ::testing::TestWithParam<DateCase>
{ };

TEST_P(DateRoundTrip, EncodesToKnownSerialAndDecodesBack)
{
    const DateCase c = GetParam();
    // Compared exactly, since a whole number of days of this size has an exact double.
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
}

// Serials worked out by hand from day 0 = 30 Dec 1899.
INSTANTIATE_TEST_SUITE_P(Dates, DateRoundTrip,
    ::testing::Values(DateCase{1899, 12, 30, 0}, DateCase{1899, 12, 29, -1}, DateCase{1900, 1, 1, 2},
        DateCase{1900, 3, 1, 61}, // 1900 is not a leap year
        DateCase{2000, 2, 29, 36585}, DateCase{2000, 3, 1, 36586}, DateCase{2026, 12, 17, 46373},
        DateCase{1, 1, 1, -693593}, DateCase{9999, 12, 31, 2958465}));

TEST(DateEncode, InvalidDatesRaiseWithTheRunTimeText)
{
    // Besides bad months and days, the list holds 29 February in 1900, which divides by 100 but
    // not by 400, and the years on either side of 1 to 9999.
    const int bad[][3] = {{1900, 2, 29}, {2001, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 4, 31}, {0, 1, 1},
        {10000, 1, 1}, {2000, 1, 0}};
    for (const auto& b : bad) {
        try {
            EncodeDate(b[0], b[1], b[2]);
            // Reached only if EncodeDate did not raise. It records the failure and lets the loop
            // go on with the remaining dates.
            ADD_FAILURE() << b[0] << "-" << b[1] << "-" << b[2] << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTimeDecode, TimesBeforeDayZeroCountForwardFromMidnight)
{
    const TDateTime t = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
    // The whole part -1 is the day and the 0.25 is added away from zero. Adding 0.25 to -1 instead
    // would give -0.75, which is 18:00 on day 0.
    EXPECT_EQ(t, -1.25);
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(t, y, mo, d, h, mi, s, ms);
    // Packs the date into one number, yyyymmdd, so that a single check covers all three parts.
    EXPECT_EQ(y * 10000 + mo * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(mi + s + ms, 0);
}

TEST(DateTimeDecode, RoundsToTheMillisecondBeforeSplitting)
{
    // Half a millisecond before midnight is the next day at 00:00:00.000.
    const TDateTime almost = 36585.0 + (MSecsPerDay - 0.4) / MSecsPerDay;
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(almost, y, m, d, h, mi, s, ms);
    // Day 36585 is 29 February 2000, so rounding up must carry through the end of the month to 1
    // March.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20000301);
    EXPECT_EQ(h + mi + s + ms, 0);
}

TEST(MilliSecondHelpers, ExactLimitsFallOnTheStatedSide)
{
    // 11:00 built from hours and from minutes is exactly the 11:00 limit, though
    // the two doubles can differ in their last bit.
    const TDateTime day = EncodeDate(2020, 6, 1);
    const TDateTime elevenA = day + EncodeTime(11, 0, 0, 0);
    const TDateTime elevenB = day + 11.0 / 24.0;
    const TDateTime elevenC = day + 660.0 / 1440.0;
    for (TDateTime t : {elevenA, elevenB, elevenC}) {
        // Limits are compared as whole milliseconds, because a last-bit difference in the double
        // could put 11:00 just below the 11:00 limit.
        EXPECT_EQ(TimeOfDayMSecs(t), MSecsOfTime(11, 0));
        EXPECT_FALSE(TimeOfDayMSecs(t) < MSecsOfTime(11, 0));
    }
    // A half-hour duration made by subtraction is exactly 30 minutes.
    const TDateTime start = day + EncodeTime(23, 45, 0, 0);
    const TDateTime end = day + 1 + EncodeTime(0, 15, 0, 0);
    // From 23:45 to 00:15 the next day. The subtraction of two large doubles leaves a small error,
    // which the rounding to milliseconds removes.
    EXPECT_EQ(DurationMSecs(end - start), MSecsOfTime(0, 30));
    EXPECT_EQ(TimeOfDayMSecs(day + 1 + 0.5 / 24.0), MSecsOfTime(0, 30));
    EXPECT_EQ(DayNumber(end), DayNumber(day) + 1);
}

TEST(MilliSecondHelpers, MSecsRoundTrip)
{
    for (TDateTime t : {0.0, -1.25, 36585.5, 2958465.999988426}) {
        // Compares milliseconds rather than the doubles, since a double may change slightly on the
        // way, as long as it still gives the same millisecond.
        EXPECT_EQ(DateTimeToMSecs(MSecsToDateTime(DateTimeToMSecs(t))), DateTimeToMSecs(t));
    }
    EXPECT_EQ(MSecsToDateTime(DateTimeToMSecs(-1.25)), -1.25);
}

TEST(DayOfWeekTest, KnownWeekdays)
{
    EXPECT_EQ(DayOfWeek(0), 7); // Saturday 30 Dec 1899
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 17)), 5); // Thursday
    // A day before day 0 must still land in 1 to 7. A plain remainder in C++ is negative for
    // negative numbers and would fall outside.
    EXPECT_EQ(DayOfWeek(-1), 6); // Friday 29 Dec 1899
}
