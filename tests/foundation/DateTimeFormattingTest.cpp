/*
 * Checks how FormatDateTime reads its pattern: letters for date and time parts, quoted text, the
 * 12-hour clock and separators. Most cases format the same Sample, whose single-digit parts show
 * whether a leading zero is added.
 */
#include "foundation/core/DateTimeFormatting.h"

#include <gtest/gtest.h>

namespace {

// Tuesday 5 March 2019, 07:08:09.045.
const TDateTime Sample = EncodeDateTime(2019, 3, 5, 7, 8, 9, 45);

} // namespace

TEST(DateTimeFormatting, PatternLetters)
{
    struct Case
    {
        const char* pattern;
        const char* text;
    };
    // The letters mm mean minutes directly after an hour, even across a space, and otherwise the
    // month: "hh dd mm" ends in 03, because the day stands between. An empty pattern acts like
    // "c", and letters that form no known code are copied as they are.
    const Case cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "05/03/2019 07:08:09"},
        {"d/m/yy h:n:s.z", "5/3/19 7:8:9.45"},
        {"zzz", "045"},
        {"mmmm mmm dddd ddd", "March Mar Tuesday Tue"},
        {"MMMM DDDD YYYY", "March Tuesday 2019"},
        {"hh:mm", "07:08"},
        {"h mm", "7 08"},
        {"hh dd mm", "07 05 03"},
        {"mm", "03"},
        {"'Date:' dd \"of\" mmmm", "Date: 05 of March"},
        {"ddddd", "05/03/2019"},
        {"dddddd", "05 March 2019"},
        {"t|tt", "07:08|07:08:09"},
        {"c", "05/03/2019 07:08:09"},
        {"", "05/03/2019 07:08:09"},
        {"h:nn am/pm", "7:08 am"},
        {"aaaa", "Tuesday"},
        {"a x", "a x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), Sample), c.text) << c.pattern;
}

TEST(DateTimeFormatting, TwelveHourClockWhenAMarkerFollows)
{
    const TDateTime date = EncodeDate(2019, 3, 5);
    // The marker comes after the hour, so the pattern must be searched ahead before the hour is
    // written. Midnight hours read as 12, and the marker's own case decides between pm and PM.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn am/pm"), date + EncodeTime(19, 5, 0, 0)), "07:05 pm");
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn AM/PM"), date + EncodeTime(0, 30, 0, 0)), "12:30 AM");
    EXPECT_EQ(FormatDateTime(QStringLiteral("h A/P"), date + EncodeTime(13, 0, 0, 0)), "1 P");
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh ampm"), date + EncodeTime(13, 0, 0, 0)), "01 PM");
    // A quoted marker is plain text and must leave the 24-hour clock in place.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh 'am/pm'"), date + EncodeTime(13, 0, 0, 0)), "13 am/pm");
    // At exactly midnight "c" leaves out the time.
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), date), "05/03/2019");
}

TEST(DateTimeFormatting, RoundsToTheMillisecondFirst)
{
    // Just 0.4 ms before midnight. Rounding has to come before the date is split off, or the old
    // day would appear with a time of 00:00.
    const TDateTime almostMidnight = EncodeDate(2019, 3, 5) + (MSecsPerDay - 0.4) / MSecsPerDay;
    EXPECT_EQ(
        FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss.zzz"), almostMidnight), "06/03/2019 00:00:00.000");
}

TEST(DateTimeFormatting, SeparatorsComeFromTheSettings)
{
    TFormatSettings settings;
    // A slash or colon in a pattern stands for the separator in the settings and is not copied
    // literally.
    settings.DateSeparator = u'-';
    settings.TimeSeparator = u'.';
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), Sample, settings), "05-03-2019 07.08");
}
