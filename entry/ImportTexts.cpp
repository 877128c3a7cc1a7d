/*
 * Turns texts from imported files into dates, times and numbers. A regular expression first
 * settles the form of a date or time, then range checks and the encoding settle whether the value
 * exists. The date-time readers build on the same steps and write their result only after every
 * part has been accepted.
 */
#include "entry/ImportTexts.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/NumberConversions.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

bool TryTime(int hour, int minute, int second, int msec, TDateTime& time)
{
    if (!IsValidHour(hour) || !IsValidMinute(minute) || !IsValidSecond(second))
        return false;
    return TryEncodeTime(hour, minute, second, msec, time);
}

} // namespace

bool TryReadDMYDate(const QString& text, TDateTime& date)
{
    // The limited digit counts also keep each captured number well within an int, so toInt cannot
    // overflow.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    if (!IsValidYear(year) || !IsValidMonth(month) || !IsValidDay(day))
        return false;
    // The checks above look at each number alone; a day that its month lacks, such as 31/04, is
    // refused here.
    return TryEncodeDate(year, month, day, date);
}

bool TryReadTimeOfDay(const QString& text, TDateTime& time)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // In "7:05" the third group takes no part, and the seconds are 0.
    const int second = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
    return TryTime(match.captured(1).toInt(), match.captured(2).toInt(), second, 0, time);
}

bool TryReadDMYDateTime(const QString& text, TDateTime& dateTime)
{
    // The text is split at the first blank, so a second blank would stay at the front of the time
    // and make it fail.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return false;
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryReadDMYDate(text.left(blank), date) || !TryReadTimeOfDay(text.mid(blank + 1), time))
        return false;
    dateTime = CombineDateTime(date, time);
    return true;
}

bool TryReadIsoDateTime(const QString& text, TDateTime& dateTime)
{
    // Groups 9 and 10 exist only for a numeric offset, not for "Z". Group 7 is the fraction
    // without its point: ".5" gives 500 ms, ".0456" gives 45 ms.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?(Z|[+-](\d{2}):(\d{2}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // An offset such as "+24:00" or "+05:60" fits the pattern but is refused here.
    if (match.hasCaptured(9) && (match.captured(9).toInt() > 23 || match.captured(10).toInt() > 59))
        return false;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const int second = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    // The fraction to whole milliseconds, rounded down as a clock shows it.
    const int msec = match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, u'0').toInt() : 0;
    TDateTime date = 0;
    TDateTime time = 0;
    if (!IsValidYear(year) || !TryEncodeDate(year, month, day, date)
        || !TryTime(match.captured(4).toInt(), match.captured(5).toInt(), second, msec, time))
        return false;
    dateTime = CombineDateTime(date, time);
    return true;
}

bool TryReadDecimalNumber(const QString& text, float& value)
{
    const QString separator = QLocale().decimalPoint();
    Extended read = 0;
    // The point is tried first, so "3.50" is 3.5 in every locale; "3,50" is read by the second
    // attempt where the comma is the locale's separator. A separator of more than one character
    // cannot be passed on and is skipped.
    const bool readable = TryStrToFloat(text, read, u'.')
        || (separator.size() == 1 && separator[0] != u'.' && TryStrToFloat(text, read, separator[0]));
    // The range is checked before the cast: 1e39 fits a double but no float.
    if (!readable || !std::isfinite(double(read)) || std::fabs(read) > std::numeric_limits<float>::max())
        return false;
    value = float(read);
    return true;
}
