#pragma once

#include "foundation/core/RealNumbers.h"

#include <QString>

#include <cstdint>

// Text to number and back, with the original run time's rules and texts.
// None of them depends on the process locale.

// Blanks before the number are skipped; then an optional sign and decimal
// digits, or hexadecimal digits after "$", "0x" or "x". Nothing may follow.
// Raises EConvertError "'<text>' is not a valid integer value", also when
// the number does not fit 32 bits (hexadecimal takes 32 bits unsigned, as
// the original did: "$FFFFFFFF" is -1).
int32_t StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int32_t& value);
int32_t StrToIntDef(const QString& text, int32_t defaultValue);
// The same for 64 bits: "'<text>' is not a valid integer value".
int64_t StrToInt64(const QString& text);
bool TryStrToInt64(const QString& text, int64_t& value);

QString IntToStr(int64_t value);

// Blanks before and after are skipped; then an optional sign, digits with
// at most one decimal separator, and an optional exponent ("E" or "e", an
// optional sign and digits). No thousand separators.
// In place of the digits, the words that files spell an infinity or
// not-a-number with, in any case: "INF" and "INFINITY" give an infinity of
// the sign, "NAN" not-a-number; so do the old Microsoft run time's "1.#INF",
// "1.#IND", "1.#QNAN" and "1.#SNAN", digits after them allowed ("-1.#INF",
// "1.#QNAN0"). Readers of a file's fields refuse these as out of range;
// readers of what a user types refuse them as not a number.
// Raises EConvertError "'<text>' is not a valid floating point value".
Extended StrToFloat(const QString& text, QChar decimalSeparator = u'.');
bool TryStrToFloat(const QString& text, Extended& value, QChar decimalSeparator = u'.');
// The same over Latin-1 characters, without making a QString.
bool TryStrToFloat(QLatin1StringView text, Extended& value, QChar decimalSeparator = u'.');
