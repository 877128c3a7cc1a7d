/*
 * Turns texts and dates into single fields of a comma-separated line, quoting a text only where it
 * needs it.
 */
#include "session/CsvFields.h"

#include "foundation/core/DateTimeFormatting.h"

QString CsvQuoted(const QString& text)
{
    QString quoted = text;
    // The text a "b", c becomes "a 'b', c"; the original quotes cannot be recovered.
    quoted.replace(u'"', u'\'');
    return u'"' + quoted + u'"';
}

QString CsvText(const QString& text)
{
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return CsvQuoted(text);
    return text;
}

QString CsvDate(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd'/'mm'/'yyyy"), value);
}

QString CsvTime(TDateTime value)
{
    return FormatDateTime(QStringLiteral("hh':'nn':'ss"), value);
}
