#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

// How the imports read the dates, times and numbers of other programs' files.
// Each answers false for a text that is not exactly such a value, and then
// leaves the result as it was.

// A day-first date "dd/mm/yyyy" (day and month of one or two digits, a year
// of four); the day must exist in its month.
bool TryReadDMYDate(const QString& text, TDateTime& date);
// A time of day "hh:nn" or "hh:nn:ss" (the hour of one or two digits).
bool TryReadTimeOfDay(const QString& text, TDateTime& time);
// "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss".
bool TryReadDMYDateTime(const QString& text, TDateTime& dateTime);

// An ISO 8601 date and time ("2016-03-14T08:30:00", with an optional
// fraction of a second and an optional offset "Z" or "+hh:mm"). The
// result is the clock time as written: a valid offset is checked and dropped,
// since every date-time of a record is the patient's own clock time.
bool TryReadIsoDateTime(const QString& text, TDateTime& dateTime);

// A decimal number that a single-precision reading value can hold, blanks
// around it allowed, no thousand separators. Meters and phone programs write
// a point whatever the computer's regional format, so a point is the decimal
// separator in every locale; the separator of the user's regional format
// (QLocale()) is accepted as well, for a file the user wrote in that format
// (a comma reaches here only from a quoted field: "3,50").
bool TryReadDecimalNumber(const QString& text, float& value);
