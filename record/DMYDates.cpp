/*
 * Turns dates into text by fixed day-first patterns, and a span into two such texts.
 */
#include "record/DMYDates.h"

#include "foundation/core/DateTimeFormatting.h"

QString DateToDMYString(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), value);
}

QString DateTimeToDMYString(TDateTime value)
{
    // Minutes are nn, since mm is the month.
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
}

QString DMYSpanString(TDateTime start, TDateTime end)
{
    return DateToDMYString(start) + QStringLiteral(" - ") + DateToDMYString(end);
}
