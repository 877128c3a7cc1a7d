/*
 * Carries dates and times between Qt's types and day counts part by part, without any time zone
 * conversion.
 */
#include "foundation/core/DateTimeConversions.h"

#include "foundation/core/Exceptions.h"

#include <cmath>

TDateTime QDateToDateTime(QDate date)
{
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return EncodeDate(date.year(), date.month(), date.day());
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    // An invalid QTime reports -1 for its parts, which EncodeTime rejects with EConvertError.
    const QTime time = value.time();
    return CombineDateTime(
        QDateToDateTime(value.date()), EncodeTime(time.hour(), time.minute(), time.second(), time.msec()));
}

QDateTime DateTimeToQDateTime(TDateTime value, Qt::TimeSpec timeSpec)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    // The time specification only labels the clock reading; the hours are not shifted.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), timeSpec);
}

QDate DateTimeToQDate(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return QDate(year, month, day);
}

TDateTime Now()
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    return QDateToDateTime(QDate::currentDate());
}
