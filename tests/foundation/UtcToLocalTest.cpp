/*
 * Converts UTC times to local times from zone descriptions laid out like the Windows ones, with
 * offsets in minutes and dates for the two yearly changes. The tests climb in steps: the nth
 * weekday of a month, the moment of a change in a given year, conversions with zones made by hand,
 * and then descriptions taken from the zone database and the system's own zone. Local time is UTC
 * minus the bias, so zones ahead of UTC have negative values. Change times are written in the
 * local time that is in force just before the change.
 */
#include "foundation/core/UtcToLocal.h"
#include "foundation/core/DateTimeConversions.h"

#include <gtest/gtest.h>

namespace {

// Leaves wYear unset, which makes the rule recur yearly, with wDay as the occurrence and 5 meaning
// the last one. A test that sets wYear afterwards turns wDay into a day of the month. Weekdays
// here count from 0 for Sunday, whereas NthWeekdayOfMonth starts at 1.
TSystemTime Recurring(int month, int occurrence, int dayOfWeek, int hour)
{
    TSystemTime rule;
    rule.wMonth = static_cast<uint16_t>(month);
    rule.wDay = static_cast<uint16_t>(occurrence);
    rule.wDayOfWeek = static_cast<uint16_t>(dayOfWeek);
    rule.wHour = static_cast<uint16_t>(hour);
    return rule;
}

// Daylight from the last Sunday of March at 01:00 to the last Sunday of October at 02:00.
TTimeZoneInformation NorthernZone()
{
    TTimeZoneInformation zone;
    zone.Bias = 0;
    // This is added to Bias during daylight time: 0 - 60 = -60 minutes, so local time is an hour
    // ahead of UTC.
    zone.DaylightBias = -60;
    zone.DaylightDate = Recurring(3, 5, 0, 1);
    zone.StandardDate = Recurring(10, 5, 0, 2);
    return zone;
}

// Ten hours ahead of UTC, eleven from the first Sunday of October to the first Sunday of April.
TTimeZoneInformation SouthernZone()
{
    TTimeZoneInformation zone;
    zone.Bias = -600;
    zone.DaylightBias = -60;
    // The start lies later in the calendar year than the end, so daylight time covers both January
    // and December.
    zone.DaylightDate = Recurring(10, 1, 0, 2);
    zone.StandardDate = Recurring(4, 1, 0, 3);
    return zone;
}

TDateTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return EncodeDateTime(y, mo, d, h, mi, s, 0);
}

// In the hour repeated in autumn one local time belongs to two UTC times, so only utc identifies a
// case.
struct Conversion
{
    TDateTime utc;
    TDateTime local;
};

// TDateTime holds days as a floating-point number, in which equal times may differ in the last
// digits. Both sides are therefore compared in milliseconds, and a failure prints the UTC time of
// its case.
void ExpectConversions(const TTimeZoneInformation& zone, std::initializer_list<Conversion> cases)
{
    for (const Conversion& c : cases)
        EXPECT_EQ(DateTimeToMSecs(ConvertUTCToLocal(zone, c.utc)), DateTimeToMSecs(c.local))
            << DateTimeToQDateTime(c.utc).toString(Qt::ISODate).toStdString();
}

} // namespace

// Occurrence 5 falls back to the fourth weekday in a month that has no fifth.
TEST(UtcToLocal, NthWeekdayOfMonth)
{
    // March 2023 has four Sundays (5, 12, 19, 26); April 2023 five (2 ... 30);
    // 1 February 2024 was a Thursday, so its second Monday is the 12th.
    EXPECT_EQ(NthWeekdayOfMonth(2023, 3, 5, 1), EncodeDate(2023, 3, 26));
    EXPECT_EQ(NthWeekdayOfMonth(2023, 4, 5, 1), EncodeDate(2023, 4, 30));
    EXPECT_EQ(NthWeekdayOfMonth(2023, 4, 1, 1), EncodeDate(2023, 4, 2));
    // The month opens on a Sunday here, and that day already counts as the first occurrence.
    EXPECT_EQ(NthWeekdayOfMonth(2023, 10, 1, 1), EncodeDate(2023, 10, 1));
    EXPECT_EQ(NthWeekdayOfMonth(2024, 2, 2, 2), EncodeDate(2024, 2, 12));
    // Weekday 5 is Thursday. The leap day gives this February five of them: 1, 8, 15, 22 and 29.
    EXPECT_EQ(NthWeekdayOfMonth(2024, 2, 5, 5), EncodeDate(2024, 2, 29));
    // Occurrences outside 1 to 5 give 0 and do not raise.
    EXPECT_EQ(NthWeekdayOfMonth(2024, 2, 0, 1), 0);
    EXPECT_EQ(NthWeekdayOfMonth(2024, 2, 6, 1), 0);
}

TEST(UtcToLocal, TransitionDateForms)
{
    EXPECT_EQ(TransitionDate(Recurring(3, 5, 0, 1), 2023), At(2023, 3, 26, 1, 0));
    // Month 0 stands for no change at all, and 7 is no possible occurrence; both give 0.
    EXPECT_EQ(TransitionDate(Recurring(0, 5, 0, 1), 2023), 0);
    EXPECT_EQ(TransitionDate(Recurring(3, 7, 0, 1), 2023), 0);
    TSystemTime absolute = Recurring(3, 26, 0, 1);
    // With a year set, 26 is read as the day of the month and the rule holds for that year alone,
    // hence the 0 for 2024.
    absolute.wYear = 2023;
    absolute.wMinute = 30;
    EXPECT_EQ(TransitionDate(absolute, 2023), At(2023, 3, 26, 1, 30));
    EXPECT_EQ(TransitionDate(absolute, 2024), 0);
}

TEST(UtcToLocal, ZoneWithoutDaylightSaving)
{
    TTimeZoneInformation zone;
    // No change dates are set, so this offset holds all year: 330 minutes ahead turns 12:00 into
    // 17:30 in both seasons.
    zone.Bias = -330;
    ExpectConversions(zone,
        {{At(2023, 1, 15, 12, 0), At(2023, 1, 15, 17, 30)},
            {At(2023, 7, 15, 12, 0), At(2023, 7, 15, 17, 30)}});
    TDateTime daylightStart, standardStart;
    int standardOffset, daylightOffset;
    // The two offsets were never given a value, so nothing may be read from them after a false
    // result.
    EXPECT_FALSE(GetDSTTransitions(zone, 2023, daylightStart, standardStart, standardOffset, daylightOffset));
}

TEST(UtcToLocal, NorthernZoneChangesAtTheRightSecond)
{
    // The second before a change has the old offset and the change itself the new one. In March
    // local time jumps from 00:59:59 to 02:00:00. October's 02:00 is daylight time and so equals
    // 01:00 UTC, where local time falls back from 01:59:59 to 01:00:00.
    ExpectConversions(NorthernZone(),
        {
            {At(2023, 3, 26, 0, 59, 59), At(2023, 3, 26, 0, 59, 59)},
            {At(2023, 3, 26, 1, 0, 0), At(2023, 3, 26, 2, 0, 0)},
            {At(2023, 10, 29, 0, 59, 59), At(2023, 10, 29, 1, 59, 59)},
            {At(2023, 10, 29, 1, 0, 0), At(2023, 10, 29, 1, 0, 0)},
            {At(2023, 1, 15, 12, 0), At(2023, 1, 15, 12, 0)},
            {At(2023, 7, 15, 12, 0), At(2023, 7, 15, 13, 0)},
        });
    // 0.05 ms before the change already counts as at it.
    const TDateTime almost = At(2023, 3, 26, 1, 0, 0) - 0.00005 / 86400;
    EXPECT_EQ(
        DateTimeToMSecs(ConvertUTCToLocal(NorthernZone(), almost)), DateTimeToMSecs(At(2023, 3, 26, 2, 0)));
}

TEST(UtcToLocal, SouthernZoneHasDaylightAcrossTheYearEnd)
{
    // January gets 600 + 60 = 660 minutes, turning 12:00 into 23:00, and July 600, giving 22:00.
    // Testing for a time between start and end would fail here, as the start comes after the end.
    ExpectConversions(SouthernZone(),
        {
            {At(2023, 1, 15, 12, 0), At(2023, 1, 15, 23, 0)},
            {At(2023, 7, 15, 12, 0), At(2023, 7, 15, 22, 0)},
            // Daylight ends at 03:00 local on 2 April 2023 = 16:00 UTC on 1 April.
            {At(2023, 4, 1, 15, 59, 59), At(2023, 4, 2, 2, 59, 59)},
            {At(2023, 4, 1, 16, 0, 0), At(2023, 4, 2, 2, 0, 0)},
            // It starts at 02:00 local on 1 October 2023 = 16:00 UTC on 30 September.
            {At(2023, 9, 30, 15, 59, 59), At(2023, 10, 1, 1, 59, 59)},
            {At(2023, 9, 30, 16, 0, 0), At(2023, 10, 1, 3, 0, 0)},
        });
}

TEST(UtcToLocal, RulesOfTheUtcYearApply)
{
    // Rules given for 2023 only: a 31 December UTC time that is already 2024
    // locally still has them, and so is on daylight time.
    TTimeZoneInformation zone = SouthernZone();
    zone.DaylightDate = Recurring(10, 1, 0, 2);
    // The year makes these fixed dates, 1 October and 2 April, so the 2 below is a day and not a
    // second Sunday.
    zone.DaylightDate.wYear = 2023;
    zone.StandardDate = Recurring(4, 2, 0, 3);
    zone.StandardDate.wYear = 2023;
    // 20:00 plus eleven hours is 07:00 on New Year's Day. Two weeks later neither dated rule
    // applies, and plain Bias gives 12:00 plus ten hours.
    ExpectConversions(zone,
        {{At(2023, 12, 31, 20, 0), At(2024, 1, 1, 7, 0)}, {At(2024, 1, 15, 12, 0), At(2024, 1, 15, 22, 0)}});
}

TEST(UtcToLocal, ZoneDatabaseDescriptions)
{
    const TTimeZoneInformation london =
        TimeZoneInformationFor(QTimeZone("Europe/London"), At(2023, 6, 1, 0, 0));
    EXPECT_EQ(london.Bias, 0);
    EXPECT_EQ(london.StandardBias, 0);
    EXPECT_EQ(london.DaylightBias, -60);
    EXPECT_EQ(TransitionDate(london.DaylightDate, 2023), At(2023, 3, 26, 1, 0));
    // 02:00 is still daylight time and is the same moment as 01:00 UTC.
    EXPECT_EQ(TransitionDate(london.StandardDate, 2023), At(2023, 10, 29, 2, 0));

    const TTimeZoneInformation sydney =
        TimeZoneInformationFor(QTimeZone("Australia/Sydney"), At(2023, 6, 1, 0, 0));
    EXPECT_EQ(sydney.Bias, -600);
    EXPECT_EQ(sydney.DaylightBias, -60);
    EXPECT_EQ(TransitionDate(sydney.DaylightDate, 2023), At(2023, 10, 1, 2, 0));
    EXPECT_EQ(TransitionDate(sydney.StandardDate, 2023), At(2023, 4, 2, 3, 0));

    const TTimeZoneInformation kolkata =
        TimeZoneInformationFor(QTimeZone("Asia/Kolkata"), At(2023, 6, 1, 0, 0));
    EXPECT_EQ(kolkata.Bias, -330);
    // A zero month in both dates is how a description says that the zone has no daylight saving.
    EXPECT_EQ(kolkata.DaylightDate.wMonth, 0);
    EXPECT_EQ(kolkata.StandardDate.wMonth, 0);
}

TEST(UtcToLocal, ZoneDatabaseConversions)
{
    // The description is fetched for the very moment being converted, because a zone's rules can
    // differ from year to year.
    const auto convert = [](const char* zone, TDateTime utc) {
        return DateTimeToMSecs(ConvertUTCToLocal(TimeZoneInformationFor(QTimeZone(zone), utc), utc));
    };
    const auto ms = [](TDateTime value) { return DateTimeToMSecs(value); };
    EXPECT_EQ(convert("Europe/London", At(2023, 3, 26, 0, 59, 59)), ms(At(2023, 3, 26, 0, 59, 59)));
    EXPECT_EQ(convert("Europe/London", At(2023, 3, 26, 1, 0, 0)), ms(At(2023, 3, 26, 2, 0, 0)));
    EXPECT_EQ(convert("Europe/London", At(2023, 10, 29, 0, 59, 59)), ms(At(2023, 10, 29, 1, 59, 59)));
    EXPECT_EQ(convert("Europe/London", At(2023, 10, 29, 1, 0, 0)), ms(At(2023, 10, 29, 1, 0, 0)));
    // A past year keeps its own rules: Britain stayed an hour ahead all through 1970.
    EXPECT_EQ(convert("Europe/London", At(1970, 1, 15, 12, 0)), ms(At(1970, 1, 15, 13, 0)));
    EXPECT_EQ(convert("Australia/Sydney", At(2023, 1, 15, 12, 0)), ms(At(2023, 1, 15, 23, 0)));
    EXPECT_EQ(convert("Australia/Sydney", At(2023, 7, 15, 12, 0)), ms(At(2023, 7, 15, 22, 0)));
    // Dublin's database entry makes winter the "daylight" period, with a negative saving.
    EXPECT_EQ(convert("Europe/Dublin", At(2023, 1, 15, 12, 0)), ms(At(2023, 1, 15, 12, 0)));
    EXPECT_EQ(convert("Europe/Dublin", At(2023, 7, 15, 12, 0)), ms(At(2023, 7, 15, 13, 0)));
    EXPECT_EQ(convert("Asia/Kolkata", At(2023, 1, 15, 12, 0)), ms(At(2023, 1, 15, 17, 30)));
    EXPECT_EQ(convert("Asia/Kolkata", At(2023, 7, 15, 12, 0)), ms(At(2023, 7, 15, 17, 30)));
}

TEST(UtcToLocal, SystemZoneAgreesWithTheOperatingSystem)
{
    // Besides midwinter and midsummer these are London's two changes of 2023, a year end, and the
    // last second of Sydney's daylight time in 2024, which is 02:59:59 there on 7 April.
    const TDateTime moments[] = {At(2023, 1, 15, 12, 0), At(2023, 3, 26, 1, 0), At(2023, 7, 15, 12, 0),
        At(2023, 10, 29, 1, 0), At(2023, 12, 31, 20, 0), At(2024, 4, 6, 15, 59, 59)};
    for (const TDateTime utc : moments) {
        // Qt's own conversion is the yardstick, so the loop works in whatever zone the machine is
        // set to.
        const QDateTime expected = DateTimeToQDateTime(utc, Qt::UTC).toLocalTime();
        EXPECT_EQ(DateTimeToQDateTime(UTCToLocalTime(utc)).toString(Qt::ISODateWithMs),
            expected.toString(Qt::ISODateWithMs));
    }

    // The figures the clinics' zones must give, when the tests run in them.
    const QByteArray tz = qgetenv("TZ");
    // Fixed figures would also catch both conversions being wrong in the same way. With TZ unset
    // or naming another zone, neither branch runs.
    if (tz == "Europe/London") {
        EXPECT_EQ(
            DateTimeToMSecs(UTCToLocalTime(At(2023, 3, 26, 1, 0))), DateTimeToMSecs(At(2023, 3, 26, 2, 0)));
    } else if (tz == "Australia/Sydney") {
        EXPECT_EQ(
            DateTimeToMSecs(UTCToLocalTime(At(2023, 1, 15, 12, 0))), DateTimeToMSecs(At(2023, 1, 15, 23, 0)));
        EXPECT_EQ(
            DateTimeToMSecs(UTCToLocalTime(At(2023, 7, 15, 12, 0))), DateTimeToMSecs(At(2023, 7, 15, 22, 0)));
    }
}
