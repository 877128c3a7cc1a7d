/*
 * Converts UTC to local time in two stages. TimeZoneInformationFor reads the zone's changes for
 * one calendar year and writes them as local clock times with minute offsets; ConvertUTCToLocal
 * turns those back into UTC moments and picks the offset in force. The description is valid only
 * for the year it was built for, so both stages must be given the same UTC value, as
 * UTCToLocalTime does. ConvertUTCToLocal also accepts recurring rules, which TransitionDate
 * resolves through NthWeekdayOfMonth.
 */
#include "foundation/core/UtcToLocal.h"

#include "foundation/core/DateTimeConversions.h"

#include <cmath>
#include <optional>

namespace {

// Typed as TDateTime so that dividing whole minutes keeps the fraction of a day: 60 minutes give
// 1/24.
constexpr TDateTime MinutesPerDay = 1440;
// Within this of a change (0.1 ms), a value counts as at the change.
constexpr TDateTime Tolerance = 1.0 / 864000000.0;

bool AtOrAfter(TDateTime value, TDateTime moment)
{
    return value >= moment || std::fabs(value - moment) < Tolerance;
}

TSystemTime AbsoluteRule(const QDateTime& local)
{
    TSystemTime rule;
    const QDate date = local.date();
    const QTime time = local.time();
    rule.wYear = static_cast<uint16_t>(date.year());
    rule.wMonth = static_cast<uint16_t>(date.month());
    // Qt numbers Sunday 7 and the rule numbers it 0; the other days agree.
    rule.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
    rule.wDay = static_cast<uint16_t>(date.day());
    rule.wHour = static_cast<uint16_t>(time.hour());
    rule.wMinute = static_cast<uint16_t>(time.minute());
    rule.wSecond = static_cast<uint16_t>(time.second());
    rule.wMilliseconds = static_cast<uint16_t>(time.msec());
    return rule;
}

} // namespace

TDateTime NthWeekdayOfMonth(int year, int month, int occurrence, int weekday)
{
    const int days = DaysInAMonth(year, month);
    int day;
    if (occurrence >= 1 && occurrence <= 4) {
        // The first such weekday, counted from the weekday of the 1st. For Sunday (1) in March
        // 2024, the 1st is a Friday (6): 1 - 6 + 1 = -4, plus 7 is the 3rd, and the second Sunday
        // is the 10th.
        int first = weekday - DayOfWeek(EncodeDate(year, month, 1)) + 1;
        if (first <= 0)
            first += 7;
        day = first + 7 * (occurrence - 1);
    } else if (occurrence == 5) {
        // Counted back from the month's last day. For Saturday (7) in October 2024, the 31st is a
        // Thursday (5): 7 - 5 + 31 = 33, past the end, so 26.
        day = weekday - DayOfWeek(EncodeDate(year, month, days)) + days;
        if (day > days)
            day -= 7;
    } else {
        return 0;
    }
    return EncodeDate(year, month, day);
}

TDateTime TransitionDate(const TSystemTime& rule, int year)
{
    if (rule.wMonth == 0)
        return 0;
    const TDateTime time = EncodeTime(rule.wHour, rule.wMinute, rule.wSecond, rule.wMilliseconds);
    if (rule.wYear == 0) {
        // The rule counts weekdays from 0 and NthWeekdayOfMonth from 1, both starting at Sunday.
        const TDateTime date = NthWeekdayOfMonth(year, rule.wMonth, rule.wDay, rule.wDayOfWeek + 1);
        // Adding the time to a missing date would give a non-zero value that callers take for a
        // real change.
        return date == 0 ? 0 : date + time;
    }
    if (rule.wYear != year)
        return 0;
    return EncodeDate(rule.wYear, rule.wMonth, rule.wDay) + time;
}

bool GetDSTTransitions(const TTimeZoneInformation& zone, int year, TDateTime& daylightStart,
    TDateTime& standardStart, int& standardOffset, int& daylightOffset)
{
    // On this path the outputs stay unwritten, so the caller must test the result before reading
    // them.
    if (zone.DaylightDate.wMonth == 0 || zone.StandardDate.wMonth == 0)
        return false;
    daylightStart = TransitionDate(zone.DaylightDate, year);
    standardStart = TransitionDate(zone.StandardDate, year);
    standardOffset = zone.Bias + zone.StandardBias;
    daylightOffset = zone.Bias + zone.DaylightBias;
    return daylightStart != 0 && standardStart != 0;
}

TDateTime ConvertUTCToLocal(const TTimeZoneInformation& zone, TDateTime utc)
{
    int year, month, day;
    DecodeDate(utc, year, month, day);
    TDateTime daylightStart, standardStart;
    int standardOffset, daylightOffset;
    if (!GetDSTTransitions(zone, year, daylightStart, standardStart, standardOffset, daylightOffset))
        return utc - zone.Bias / MinutesPerDay;
    // Daylight time starts while the clock shows standard time, and ends
    // while it shows daylight time.
    const TDateTime daylightStartUtc = daylightStart + standardOffset / MinutesPerDay;
    // Each change uses the offset in force just before it. With offsets of -60 and -120, a start
    // at 02:00 and an end at 03:00 local are both 01:00 UTC.
    const TDateTime standardStartUtc = standardStart + daylightOffset / MinutesPerDay;
    // Both ends are compared with the tolerance: the UTC moment of a change is
    // a sum of day fractions, so a value exactly at the end of a period could
    // otherwise still read as inside it.
    bool daylight;
    // When daylight time starts first, it lies between the two changes. Otherwise the year begins
    // and ends in daylight time, as in southern zones, and standard time is the stretch between.
    if (daylightStartUtc < standardStartUtc)
        daylight = AtOrAfter(utc, daylightStartUtc) && !AtOrAfter(utc, standardStartUtc);
    else
        daylight = !(AtOrAfter(utc, standardStartUtc) && !AtOrAfter(utc, daylightStartUtc));
    // UTC = local + offset, so the offset is subtracted: -120 moves the clock two hours ahead.
    return utc - (daylight ? daylightOffset : standardOffset) / MinutesPerDay;
}

TTimeZoneInformation TimeZoneInformationFor(const QTimeZone& zone, TDateTime utc)
{
    const QDateTime moment = DateTimeToQDateTime(utc, Qt::UTC);
    const int year = moment.date().year();
    const QDateTime yearStart(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime yearEnd(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);

    std::optional<QTimeZone::OffsetData> daylightChange;
    std::optional<QTimeZone::OffsetData> standardChange;
    // Ending one millisecond early keeps a change at next year's first midnight out of this year.
    for (const QTimeZone::OffsetData& change : zone.transitions(yearStart, yearEnd.addMSecs(-1))) {
        if (change.daylightTimeOffset != 0) {
            if (!daylightChange)
                daylightChange = change;
        } else {
            standardChange = change;
        }
    }

    TTimeZoneInformation info;
    if (!daylightChange || !standardChange) {
        // Qt gives seconds east of UTC and Bias is minutes the other way: 3600 becomes -60. The
        // rules keep wMonth 0, so ConvertUTCToLocal applies Bias alone.
        info.Bias = -zone.offsetFromUtc(moment) / 60;
        return info;
    }
    info.Bias = -standardChange->offsetFromUtc / 60;
    // Only the difference goes here, since GetDSTTransitions adds Bias: 7200 against 3600 gives
    // -60.
    info.DaylightBias = -(daylightChange->offsetFromUtc - standardChange->offsetFromUtc) / 60;
    // Reads the offset one millisecond before the change, because from the change on the new one
    // applies. A change at 01:00 UTC with 3600 seconds before it gives 02:00. The result is
    // labelled UTC only to carry the clock reading without another shift.
    const auto localBefore = [&zone](const QDateTime& atUtc) {
        const int offsetBefore = zone.offsetFromUtc(atUtc.addMSecs(-1));
        const QDateTime wall = atUtc.addSecs(offsetBefore);
        return QDateTime(wall.date(), wall.time(), Qt::UTC);
    };
    info.DaylightDate = AbsoluteRule(localBefore(daylightChange->atUtc));
    info.StandardDate = AbsoluteRule(localBefore(standardChange->atUtc));
    return info;
}

TDateTime UTCToLocalTime(TDateTime utc)
{
    return ConvertUTCToLocal(TimeZoneInformationFor(QTimeZone::systemTimeZone(), utc), utc);
}
