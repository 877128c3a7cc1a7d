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

double XmlTextToFloat(const QString& text)
{
    QString decimal = text;
    decimal.replace(u',', u'.');
    Extended value = 0;
    if (!TryStrToFloat(decimal, value) || std::fabs(value) > std::numeric_limits<double>::max())
        throw Exception(QStringLiteral("Cannot convert value to float"));
    return static_cast<double>(value);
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
