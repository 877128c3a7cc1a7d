#pragma once

#include "foundation/core/FormatSettings.h"
#include "foundation/core/RealNumbers.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

// Numbers as text, with the original run time's rules: decimal output rounds
// halves away from zero, on the value's first 18 significant digits.

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// A value as decimal digits: value = 0.Digits x 10^Exponent, Digits without
// trailing zeros (empty for zero). Infinite and NaN values set the flags.
struct TFloatRec
{
    int Exponent = 0;
    bool Negative = false;
    bool Infinite = false;
    bool NaN = false;
    std::string Digits;
};

// At most precision (1 to 18) significant digits and at most decimals digits
// after the decimal point, the last one rounded half away from zero.
TFloatRec FloatToDecimal(Extended value, int precision, int decimals);

// ffGeneral: the shortest text of at most precision significant digits;
//   scientific ("1.5E-7") when the value needs more than precision digits
//   before the point or is below 0.0001; digits = least exponent digits.
// ffExponent: "-d.dddE+ddd" with precision significant digits and at least
//   digits exponent digits.
// ffFixed: "-ddd.ddd" with digits decimals; ffNumber: the same with
//   thousand separators. Both turn scientific past precision integer digits.
// Infinities and NaN give "INF", "-INF" and "NAN".
QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
    const TFormatSettings& settings = DefaultFormatSettings());

// ffGeneral with 15 significant digits: 0.1 gives "0.1", 1E20 gives "1E20".
QString FloatToStr(Extended value, const TFormatSettings& settings = DefaultFormatSettings());

// A value through a picture: "0" (a digit, or 0), "#" (a digit when
// significant), "." (the decimal separator), "," (thousand separators
// anywhere in the integer part), "E+", "E-", "e+", "e-" (scientific, with
// as many exponent digits as "0"s follow, at least), text in single or
// double quotes and any other character written as it stands.
// Up to three sections separated by ";": positive, negative (written without
// a minus sign) and zero; an empty or missing section uses the first.
// An empty picture gives FloatToStr.
QString FormatFloat(
    const QString& format, Extended value, const TFormatSettings& settings = DefaultFormatSettings());

// One argument of Format: an integer, a real number or a text.
class FormatArg
{
public:
    enum class Kind { Integer, Real, Text };

    FormatArg(int value)
        : FKind(Kind::Integer)
        , FInteger(value)
    { }
    FormatArg(long value)
        : FKind(Kind::Integer)
        , FInteger(value)
    { }
    FormatArg(long long value)
        : FKind(Kind::Integer)
        , FInteger(value)
    { }
    FormatArg(unsigned value)
        : FKind(Kind::Integer)
        , FInteger(value)
    { }
    FormatArg(unsigned long value)
        : FKind(Kind::Integer)
        , FInteger(static_cast<int64_t>(value))
    { }
    FormatArg(unsigned long long value)
        : FKind(Kind::Integer)
        , FInteger(static_cast<int64_t>(value))
    { }
    FormatArg(float value)
        : FKind(Kind::Real)
        , FReal(value)
    { }
    FormatArg(double value)
        : FKind(Kind::Real)
        , FReal(value)
    { }
    FormatArg(long double value)
        : FKind(Kind::Real)
        , FReal(value)
    { }
    FormatArg(const QString& value)
        : FKind(Kind::Text)
        , FText(value)
    { }
    FormatArg(const char* utf8)
        : FKind(Kind::Text)
        , FText(QString::fromUtf8(utf8))
    { }
    FormatArg(QChar value)
        : FKind(Kind::Text)
        , FText(value)
    { }
    // The original refused Booleans; so do we, at compile time.
    FormatArg(bool) = delete;

    Kind GetKind() const { return FKind; }
    int64_t Integer() const { return FInteger; }
    Extended Real() const { return FKind == Kind::Integer ? static_cast<Extended>(FInteger) : FReal; }
    const QString& Text() const { return FText; }

private:
    Kind FKind;
    int64_t FInteger = 0;
    Extended FReal = 0;
    QString FText;
};

// The original's Format: "%" [index ":"] ["-"] [width] ["." precision] type,
// where index, width and precision may be "*" (taken from the arguments)
// and "%%" is a percent sign. Types (either case):
//   d  decimal integer, precision = least digits ("%.3d" of -5 is "-005")
//   u  unsigned decimal integer
//   x  upper-case hexadecimal integer, precision = least digits
//   e  ffExponent, precision significant digits (15 when absent)
//   f  ffFixed, precision decimals (2 when absent)
//   g  ffGeneral, precision significant digits (15 when absent)
//   n  ffNumber, precision decimals (2 when absent)
//   s  text, precision = most characters
// Width pads with blanks on the left, or on the right after "-".
// Integers are accepted where a real number is asked for, not the reverse.
// Raises EConvertError "Format '<format>' invalid or incompatible with
// argument" or "No argument for format '<format>'".
QString Format(const QString& format, std::initializer_list<FormatArg> args,
    const TFormatSettings& settings = DefaultFormatSettings());
