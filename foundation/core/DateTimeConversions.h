#pragma once

#include "foundation/core/DateTime.h"

#include <QDate>
#include <QDateTime>

// Day-count date-times to and from Qt's date types. A TDateTime carries no
// zone: it is read as the wall-clock time of the QDateTime's own zone.

// Raises EConvertError "Invalid argument to date encode" for an invalid or
// out-of-range date.
TDateTime QDateTimeToDateTime(const QDateTime& value);
TDateTime QDateToDateTime(QDate date);

// The value, rounded to the millisecond, as a wall-clock time of timeSpec.
QDateTime DateTimeToQDateTime(TDateTime value, Qt::TimeSpec timeSpec = Qt::LocalTime);
QDate DateTimeToQDate(TDateTime value);

// The computer's local clock now, and today's date at midnight.
TDateTime Now();
TDateTime Today();
