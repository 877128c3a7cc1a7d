/*
 * Checks the helpers that turn durations and dates into English text, test ranges and validity,
 * and compute with hours. A TDateTime counts days from 30 December 1899, with the time of day as a
 * fraction, so plain numbers can stand for dates and durations here. Most tests run through a
 * table of cases, and the failure message names the case where the text alone would not show it.
 */
#include "foundation/core/DateRoutines.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TDateTime Duration(int days, int hours, int minutes, double seconds)
{
    // The seconds are summed as doubles and divided by the 86400 seconds of a day: 90 seconds
    // become 90 / 86400.
    return days + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

} // namespace

TEST(DateRoutines, DurationToText)
{
    struct Case
    {
        TDateTime duration;
        const char* flags; // Y M D h m s z, 1 = shown
        const char* text;
    };
    // The units shown are joined by commas with "and" before the last, units that are zero are
    // skipped, and one of a unit has no plural s. A hidden unit is dropped rather than passed on
    // to a smaller one: 1.5 days without days reads "12 hours", not 36. A negative duration reads
    // like its positive counterpart.
    const Case cases[] = {
        {2.5, "1111111", "2 days and 12 hours"},
        {2, "1111111", "2 days"},
        {1, "1111111", "1 day"},
        {0, "1111111", ""},
        // 400 days from 30 Dec 1899 is 3 Feb 1901: a year back is 3 Feb 1900,
        // a month back 3 Jan 1900, which is day 4.
        {400, "1111111", "1 year, 1 month and 4 days"},
        {365, "1111111", "1 year"},
        {366, "1111111", "1 year and 1 day"},
        {Duration(400, 1, 1, 1.001), "1111111",
            "1 year, 1 month, 4 days, 1 hour, 1 minute, 1 second and 1 millisecond"},
        {Duration(1, 1, 0, 0), "1110111", "1 day"},
        {1.5, "1101111", "12 hours"},
        {Duration(0, 0, 0, 90), "1111111", "1 minute and 30 seconds"},
        // Rounded to the millisecond before splitting; smaller units are not carried.
        {Duration(0, 7, 29, 59.99996), "1111100", "7 hours and 30 minutes"},
        {Duration(0, 7, 29, 59.5), "1111100", "7 hours and 29 minutes"},
        {2 - 1e-10, "1111111", "2 days"},
        {-2.5, "1111111", "2 days and 12 hours"},
    };
    for (const Case& c : cases) {
        // Turns one character of the flag string into a bool, so that a row of the table can state
        // all seven switches in a short string.
        const auto on = [&](int i) { return c.flags[i] == '1'; };
        EXPECT_EQ(DurationToText(c.duration, on(0), on(1), on(2), on(3), on(4), on(5), on(6)), c.text)
            << c.duration << " " << c.flags;
    }
}

TEST(DateRoutines, DateRangeToText)
{
    const QString month = QStringLiteral("mmmm");
    const QString year = QStringLiteral("yyyy");
    const QString none;
    // Fixes the formats, the suffix for a single day and the text that ends a range, leaving the
    // dates and the two switches to vary.
    const auto range = [&](TDateTime start, TDateTime end, bool alwaysMonth, bool alwaysYear) {
        return DateRangeToText(start, end, alwaysMonth, alwaysYear, month, year, " only", ".");
    };
    // The months differ, so both are named although alwaysMonth is false; the shared year appears
    // once, at the end.
    EXPECT_EQ(range(EncodeDate(2019, 3, 1), EncodeDate(2019, 4, 5), false, true),
        "1st March to the 5th of April 2019.");
    EXPECT_EQ(range(EncodeDate(2019, 3, 3), EncodeDate(2019, 3, 9), false, false), "3rd to the 9th.");
    EXPECT_EQ(range(EncodeDate(2019, 3, 3), EncodeDate(2019, 3, 9), true, false), "3rd to the 9th of March.");
    // With different years both dates are written in full, even though both switches are off.
    EXPECT_EQ(range(EncodeDate(2018, 12, 30), EncodeDate(2019, 1, 2), false, false),
        "30th December 2018 to the 2nd of January 2019.");
    // Two times on the same day count as a single date. The result takes " only" and not the
    // closing full stop.
    EXPECT_EQ(
        range(EncodeDateTime(2019, 4, 5, 8, 0, 0, 0), EncodeDateTime(2019, 4, 5, 20, 0, 0, 0), true, true),
        "5th April 2019 only");
    EXPECT_EQ(range(EncodeDate(2019, 4, 5), EncodeDate(2019, 4, 5), false, false), "5th only");
    EXPECT_EQ(DateToText(EncodeDate(2019, 4, 22), true, false, QStringLiteral("mmm"), year), "22nd Apr");
    EXPECT_EQ(DateToText(EncodeDate(2019, 4, 22), true, true, month, QStringLiteral("yy")), "22nd April 19");
}

TEST(DateRoutines, OrdinalText)
{
    // 11, 12 and 13 take "th" despite their last digit, and so do 111 and 112, so the last two
    // digits have to be looked at. 101 ends in 01 and goes back to "st".
    const std::pair<int, const char*> cases[] = {{0, "0th"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
        {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(OrdinalText(n), text);
}

TEST(DateRoutines, RangesIncludeTheirEnds)
{
    EXPECT_TRUE(DateInRange(1, 3, 1));
    EXPECT_TRUE(DateInRange(1, 3, 3));
    EXPECT_FALSE(DateInRange(1, 3, 3.0001));
    // Ranges that merely touch, here at 3, overlap because both ends belong to them. The calls
    // below swap the arguments and nest one range in the other, as the order must not matter.
    EXPECT_TRUE(DateRangesOverlap(1, 3, 3, 5));
    EXPECT_TRUE(DateRangesOverlap(3, 5, 1, 3));
    EXPECT_TRUE(DateRangesOverlap(1, 10, 3, 4));
    EXPECT_TRUE(DateRangesOverlap(3, 4, 1, 10));
    EXPECT_FALSE(DateRangesOverlap(1, 2, 3, 4));
    EXPECT_FALSE(DateRangesOverlap(3, 4, 1, 2.999));
}

TEST(DateRoutines, ValidityRanges)
{
    // Years must have three or four digits here, a narrower range than EncodeDate accepts, which
    // goes down to year 1.
    EXPECT_FALSE(IsValidYear(99));
    EXPECT_TRUE(IsValidYear(100));
    EXPECT_TRUE(IsValidYear(9999));
    EXPECT_FALSE(IsValidYear(10000));
    EXPECT_FALSE(IsValidMonth(0));
    EXPECT_TRUE(IsValidMonth(12));
    EXPECT_FALSE(IsValidMonth(13));
    EXPECT_FALSE(IsValidDay(0));
    EXPECT_TRUE(IsValidDay(31));
    EXPECT_FALSE(IsValidDay(32));
    EXPECT_TRUE(IsValidHour(0));
    EXPECT_FALSE(IsValidHour(24));
    EXPECT_TRUE(IsValidMinute(59));
    EXPECT_FALSE(IsValidMinute(60));
    EXPECT_FALSE(IsValidSecond(-1));
    EXPECT_FALSE(IsValidSecond(60));
}

TEST(DateRoutines, HourArithmetic)
{
    const TDateTime day = EncodeDate(2019, 3, 5);
    // Rounds to the nearest hour, with halves going to the even one: 0:30 gives 0 but 1:30 gives
    // 2. From 23:30 on the result is 24 and does not wrap to 0, so callers must allow for 0 to 24.
    // The value -1.25 is 06:00 on 29 December 1899.
    const std::pair<TDateTime, int> cases[] = {{day + EncodeTime(23, 30, 0, 0), 24},
        {day + EncodeTime(23, 29, 59, 999), 23}, {day + EncodeTime(0, 30, 0, 0), 0},
        {day + EncodeTime(1, 30, 0, 0), 2}, {day + EncodeTime(12, 0, 0, 0), 12}, {-1.25, 6},
        {day + 1 - 1e-10, 24}};
    for (const auto& [value, hour] : cases)
        EXPECT_EQ(HourOfDay(value), hour) << value;

    // 1 January 1900 is day 2, so noon is 2.5 days, or 60 hours. The next case is 47.5 hours,
    // which rounds to 48.
    EXPECT_EQ(HoursSinceDayZero(EncodeDate(1900, 1, 1) + 0.5), 60);
    EXPECT_EQ(HoursSinceDayZero(1 + EncodeTime(23, 30, 0, 0)), 48);
    // 100000000 days are 2.4e9 hours, more than an int holds. The value below is too large even
    // for 64 bits and raises a different exception.
    EXPECT_THROW(HoursSinceDayZero(100000000), ERangeError);
    EXPECT_THROW(HoursSinceDayZero(1e18), EIntOverflow);
}
