#include "record/XmlValueForms.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int SignificantDigits = 6;

bool IsDecimalInteger(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    return true;
}

} // namespace

QString XmlIntegerToText(int64_t value)
{
    return QString::number(value);
}

int32_t XmlTextToInteger(const QString& text)
{
    const QString trimmed = Trim(text);
    int32_t value = 0;
    if (!IsDecimalInteger(trimmed) || !TryStrToInt(trimmed, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString XmlFloatToText(double value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    if (value == 0)
        return QStringLiteral("0");

    QString result;
    if (value < 0) {
        result = QStringLiteral("-");
        value = -value;
    }

    // The correctly rounded significant digits "d.ddddde±x"; the rounding
    // carry into a new leading digit is already in the exponent.
    char buffer[32];
    const auto written = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::scientific, SignificantDigits - 1);
    const std::string scientific(buffer, written.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    int pointPosition = std::atoi(scientific.c_str() + e + 1) + 1; // digits in front of the point

    // Zeros are dropped only from digits after the point.
    while (digits.size() > 1 && digits.back() == '0' && static_cast<int>(digits.size()) > pointPosition)
        digits.pop_back();

    int exponent = 0;
    const bool exponentForm = pointPosition < -1 || static_cast<int>(digits.size()) + 2 < pointPosition;
    if (exponentForm) {
        exponent = pointPosition - 1;
        pointPosition = 1;
    }
    while (static_cast<int>(digits.size()) < pointPosition)
        digits += '0';
    while (pointPosition < 0) {
        digits.insert(digits.begin(), '0');
        ++pointPosition;
    }
    if (pointPosition < static_cast<int>(digits.size()))
        digits.insert(static_cast<std::size_t>(pointPosition), 1, '.');

    result += QLatin1String(digits.data(), static_cast<qsizetype>(digits.size()));
    if (exponentForm)
        result += u'E' + QString::number(exponent);
    return result;
}

namespace {

// A number read in double precision; one beyond its range is the infinity of its sign.
double AsDouble(Extended value)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max())
        return value > 0 ? Infinity : -Infinity;
    return static_cast<double>(value);
}

[[noreturn]] void NotAFloat()
{
    throw Exception(QStringLiteral("Cannot convert value to float"));
}

} // namespace

double XmlTextToFloat(const QString& text)
{
    QString decimal = text;
    decimal.replace(u',', u'.');
    Extended value = 0;
    if (!TryStrToFloat(decimal, value))
        NotAFloat();
    return AsDouble(value);
}

QString XmlBoolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool XmlTextToBool(const QString& text)
{
    if (!text.isEmpty()) {
        switch (text.at(0).unicode()) {
        case u'0':
        case u'F':
        case u'f':
        case u'N':
        case u'n':
            return false;
        case u'1':
        case u'T':
        case u't':
        case u'Y':
        case u'y':
            return true;
        default:
            break;
        }
    }
    throw Exception(QStringLiteral("Cannot convert value to bool"));
}

QString XmlDateTimeToText(TDateTime value)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    if (hour == 0 && minute == 0 && second == 0 && msec == 0)
        return Format(QStringLiteral("%.4d-%.2d-%.2d"), {year, month, day});
    return Format(QStringLiteral("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ"),
        {year, month, day, hour, minute, second, msec});
}

TDateTime XmlTextToDateTime(const QString& text)
{
    const int year = StrToInt(text.mid(0, 4));
    const int month = StrToInt(text.mid(5, 2));
    const int day = StrToInt(text.mid(8, 2));
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (text.size() > 16) {
        hour = StrToInt(text.mid(11, 2));
        minute = StrToInt(text.mid(14, 2));
        second = StrToIntDef(text.mid(17, 2), 0);
        msec = StrToIntDef(text.mid(20, 3), 0);
    }
    return CombineDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

// --- From a document's own bytes --------------------------------------------

namespace {

bool IsAscii(QByteArrayView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of the digits at text[from ... from + count - 1]; false unless all are digits.
bool Digits(QByteArrayView text, qsizetype from, qsizetype count, int& value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!IsDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// A plain decimal, "-" and digits with a point or comma between digits (as
// the writers give them), of at most 15 digits: the parsed value exactly.
// Both the digits and the power of ten are exact in a double, so their
// quotient is the correctly rounded value, which parsing also gives.
bool PlainDecimal(QByteArrayView text, Extended& value)
{
    constexpr int MostDigits = 15;
    qsizetype i = !text.isEmpty() && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    int64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (++count > MostDigits)
                return false;
            digits = digits * 10 + (c - '0');
            decimals += point ? 1 : 0;
        } else if ((c == '.' || c == ',') && !point && count > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || (point && decimals == 0))
        return false;
    Extended scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    value = static_cast<Extended>(digits) / scale;
    if (negative)
        value = -value;
    return true;
}

} // namespace

int32_t XmlUtf8ToInteger(QByteArrayView text)
{
    // Up to nine digits, with or without a minus: the form every writer uses, which cannot overflow.
    const qsizetype sign = !text.isEmpty() && text[0] == '-' ? 1 : 0;
    int value = 0;
    if (text.size() > sign && text.size() - sign <= 9 && Digits(text, sign, text.size() - sign, value))
        return sign ? -value : value;
    return XmlTextToInteger(QString::fromUtf8(text));
}

double XmlUtf8ToFloat(QByteArrayView text)
{
    Extended plain = 0;
    if (PlainDecimal(text, plain))
        return static_cast<double>(plain);
    // Bytes of other characters than ASCII are no part of a number, in UTF-8 as in Latin-1.
    constexpr qsizetype Longest = 64;
    if (text.size() > Longest)
        return XmlTextToFloat(QString::fromUtf8(text));
    char decimal[Longest];
    for (qsizetype i = 0; i < text.size(); ++i)
        decimal[i] = text[i] == ',' ? '.' : text[i];
    Extended value = 0;
    if (!TryStrToFloat(QLatin1StringView(decimal, text.size()), value))
        NotAFloat();
    return AsDouble(value);
}

TDateTime XmlUtf8ToDateTime(QByteArrayView text)
{
    // Every part in its place as digits (a date alone, or with a time of day to the millisecond);
    // anything else takes the rules of the text form.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    const bool date =
        text.size() >= 10 && Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day);
    const bool time = text.size() <= 16
        || (text.size() >= 23 && Digits(text, 11, 2, hour) && Digits(text, 14, 2, minute)
            && Digits(text, 17, 2, second) && Digits(text, 20, 3, msec));
    if (!date || !time || !IsAscii(text))
        return XmlTextToDateTime(QString::fromUtf8(text));
    return CombineDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}
