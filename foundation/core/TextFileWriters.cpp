/*
 * Turns values into text and appends them to a TextFile, one piece per call. Formatting happens
 * here in memory, so each function hands the file one finished string. The date and time writers
 * all go through WriteDateTimeFormatted and differ only in their pattern. No separator or line end
 * is added by the value writers, so the caller builds a line by calling WriteComma, WriteSpace and
 * WriteNewLine in between.
 */
#include "foundation/core/TextFileWriters.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"

#include <cmath>

namespace {

// Sign 1, digit 1, point 1, decimals 14, "E" 1, exponent sign 1 and exponent digits 4 make 23.
constexpr int FloatWidth = 23;

} // namespace

void WriteText(TextFile& file, const QString& text)
{
    file.Write(text);
}

void WriteTextWidth(TextFile& file, const QString& text, int width)
{
    // The last argument makes leftJustified cut as well as pad: "abcdef" at width 4 becomes
    // "abcd".
    file.Write(text.leftJustified(width, u' ', true));
}

void WriteInteger(TextFile& file, int64_t value)
{
    file.Write(IntToStr(value));
}

void WriteIntegerWidth(TextFile& file, int64_t value, int width)
{
    file.Write(IntToStr(value).rightJustified(width, u' '));
}

void WriteIntegerZeroPadded(TextFile& file, int64_t value, int width)
{
    file.Write(IntToStr(value).rightJustified(width, u'0'));
}

void WriteFloat(TextFile& file, Extended value)
{
    QString text = FloatToStrF(value, ffExponent, 15, 4);
    // FloatToStrF gives 175 as 22 characters; the blank stands where a minus would.
    if (std::isfinite(value) && !text.startsWith(u'-'))
        text.prepend(u' ');
    file.Write(text.rightJustified(FloatWidth, u' '));
}

void WriteDateTimeFormatted(TextFile& file, TDateTime value, const QString& pattern)
{
    file.Write(FormatDateTime(pattern, value));
}

void WriteDate(TextFile& file, TDateTime value)
{
    WriteDateTimeFormatted(file, value, QStringLiteral("dd mm yyyy"));
}

void WriteDateBackslashed(TextFile& file, TDateTime value)
{
    WriteDateTimeFormatted(file, value, QStringLiteral("dd\\mm\\yyyy"));
}

void WriteTime(TextFile& file, TDateTime value)
{
    // Minutes are "nn" because "mm" is the month, as in WriteDate.
    WriteDateTimeFormatted(file, value, QStringLiteral("hh:nn:ss"));
}

void WriteDayName(TextFile& file, TDateTime value)
{
    WriteDateTimeFormatted(file, value, QStringLiteral("ddd"));
}

void WriteBoolean(TextFile& file, bool value, const QString& trueText, const QString& falseText)
{
    file.Write(value ? trueText : falseText);
}

void WriteNewLine(TextFile& file)
{
    file.Write(u"\r\n");
}

void WriteComma(TextFile& file)
{
    file.Write(u",");
}

void WriteSpace(TextFile& file)
{
    file.Write(u" ");
}

void WriteT3S(TextFile& file, T3S value)
{
    switch (value) {
    case tsYes:
        file.Write(u"Yes");
        break;
    case tsNo:
        file.Write(u"No");
        break;
    default:
        file.Write(u"NotSure");
        break;
    }
}
