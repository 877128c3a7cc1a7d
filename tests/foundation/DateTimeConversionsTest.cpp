/*
 * Checks month arithmetic on TDateTime values and their conversion to and from Qt's date classes.
 * The points at risk are short months, dates before day 0 and times that round up to midnight, and
 * input with no valid result must raise EConvertError.
 */
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

TEST(IncMonth, ClampsTheDayToTheNewMonth)
{
    struct Case
    {
        int y, m, d, months, ry, rm, rd;
    };
    // A day that the new month lacks becomes its last day, 29 February in leap year 2020. A step
    // of -18 months crosses two year ends, from June 2019 to December 2017.
    const Case cases[] = {{2019, 1, 31, 1, 2019, 2, 28}, {2020, 1, 31, 1, 2020, 2, 29},
        {2019, 3, 31, -1, 2019, 2, 28}, {2019, 6, 15, 12, 2020, 6, 15}, {2019, 6, 15, -18, 2017, 12, 15},
        {2019, 12, 15, 1, 2020, 1, 15}, {1899, 12, 30, -1, 1899, 11, 30}, {2019, 5, 31, 0, 2019, 5, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(IncMonth(EncodeDate(c.y, c.m, c.d), c.months), EncodeDate(c.ry, c.rm, c.rd))
            << c.y << "-" << c.m << "-" << c.d << " " << c.months;
}

TEST(IncMonth, KeepsTheTimeOfDayAndNeverCountsADayTwice)
{
    EXPECT_EQ(IncMonth(EncodeDate(2019, 6, 15) + 0.25, 1), EncodeDate(2019, 7, 15) + 0.25);
    // Before day 0 the fraction still counts forward from midnight: the start is -1.25 and the
    // result 30.25, so adding a number of days to the value would give the wrong time.
    EXPECT_EQ(IncMonth(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), 1), EncodeDateTime(1900, 1, 29, 6, 0, 0, 0));
    // 23:59:59.99996 reads as midnight of the next day, not as the next day at 23:59:59.99996.
    const TDateTime lateEvening = EncodeDate(1900, 2, 3) + 0.9999999995;
    EXPECT_EQ(IncMonth(lateEvening, -1), EncodeDate(1900, 1, 4));
    // The result would fall in year 10000, beyond the last year that can be encoded.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}

TEST(DateTimeConversions, QtDatesRoundTrip)
{
    const QDateTime qt(QDate(2019, 3, 5), QTime(7, 8, 9, 45));
    const TDateTime value = EncodeDateTime(2019, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(QDateTimeToDateTime(qt), value);
    EXPECT_EQ(DateTimeToQDateTime(value), qt);
    EXPECT_EQ(DateTimeToQDateTime(-1.25, Qt::UTC), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(DateTimeToQDate(value), QDate(2019, 3, 5));
    EXPECT_EQ(QDateToDateTime(QDate(1900, 1, 1)), 2.0);
    EXPECT_THROW(QDateToDateTime(QDate()), EConvertError);
    EXPECT_EQ(Today(), QDateToDateTime(QDate::currentDate()));
}
