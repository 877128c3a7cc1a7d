#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

// Fields of the research exports' comma-separated files.

// The text with every double quote replaced by an apostrophe, between double quotes.
QString CsvQuoted(const QString& text);
// The text as it stands; but a text holding a comma, a double quote, a
// carriage return or a line feed, which would split or break the line, is
// written as a quoted field.
QString CsvText(const QString& text);
// "dd/mm/yyyy" and "hh:nn:ss", with these separators whatever the locale.
QString CsvDate(TDateTime value);
QString CsvTime(TDateTime value);
