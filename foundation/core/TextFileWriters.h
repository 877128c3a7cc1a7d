#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskTypes.h"

#include <QString>

#include <cstdint>

// Writers of the line-oriented text files. Each appends one piece to a file
// open for writing and flushes it at once; a failure raises EInOutError at
// the write that met it.

void WriteText(TextFile& file, const QString& text);
// The text padded on the right with blanks to width characters, then cut to
// its first width characters.
void WriteTextWidth(TextFile& file, const QString& text, int width);
void WriteInteger(TextFile& file, int64_t value);
// Blanks in front up to width characters; a longer number is not cut.
void WriteIntegerWidth(TextFile& file, int64_t value, int width);
// "0" characters in front of the decimal text up to width characters.
void WriteIntegerZeroPadded(TextFile& file, int64_t value, int width);
// The 23-character exponent form: a blank or "-", one digit, ".", 14
// digits, "E", the exponent's sign and four digits (175 is written
// " 1.75000000000000E+0002"). Infinities and NaN are written "INF", "-INF"
// and "NAN", right-aligned in the same 23 characters.
void WriteFloat(TextFile& file, Extended value);
// The date-time through a format pattern (see FormatDateTime).
void WriteDateTimeFormatted(TextFile& file, TDateTime value, const QString& pattern);
// "dd mm yyyy".
void WriteDate(TextFile& file, TDateTime value);
// "dd\mm\yyyy".
void WriteDateBackslashed(TextFile& file, TDateTime value);
// "hh:nn:ss", always with colons.
void WriteTime(TextFile& file, TDateTime value);
// The English short day name ("Mon").
void WriteDayName(TextFile& file, TDateTime value);
void WriteBoolean(TextFile& file, bool value, const QString& trueText, const QString& falseText);
// Carriage return and line feed.
void WriteNewLine(TextFile& file);
void WriteComma(TextFile& file);
void WriteSpace(TextFile& file);
// "Yes", "No", or "NotSure" for any other value.
void WriteT3S(TextFile& file, T3S value);
