#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

#include <cstdint>

// The text forms of values in the record's XML documents (record files, the
// documents exchanged with the record server, clipboard snippets). Every
// value is the text of an element; these forms are part of the file format.
// None of them depends on the process locale.

// --- Integers ---------------------------------------------------------------
// Decimal digits, with "-" in front of a negative value.
QString XmlIntegerToText(int64_t value);
// A decimal integer, blanks around it allowed. Anything else, or a number
// outside 32 bits, raises EConvertError "'<text>' is not a valid integer value".
int32_t XmlTextToInteger(const QString& text);

// --- Floating point ---------------------------------------------------------
// At most 6 significant digits, correctly rounded from the binary value,
// trailing zeros after the point dropped, "." as the point and no digit in
// front of it below 1: 0 is "0", 0.5 ".5", -0.25 "-.25", 12345.678 "12345.7",
// 1234567 "1234570". When the point would lie more than two places right of
// the last significant digit, or more than one place left of the first, the
// digits take the exponent form: 0.00015 "1.5E-4", 0.005 "5E-3",
// 123456789 "1.23457E8", 2500000000 "2.50000E9" (zeros are dropped only
// from digits after the point). Infinities and NaN raise EInvalidOp.
QString XmlFloatToText(double value);
// Commas become points, then a decimal number with an optional exponent,
// blanks around it allowed ("3,5" is 3.5, "1.5E-4", ".5"). A number beyond
// the range of double, and the spellings of an infinity or not-a-number that
// other programs write ("INF", "-1.#INF", "NaN": NumberConversions.h), read
// as an infinity or not-a-number, which every field refuses as out of range
// (SingleValues.h), so that the item holding it is kept. Anything else
// raises a plain Exception "Cannot convert value to float".
double XmlTextToFloat(const QString& text);

// --- Booleans ---------------------------------------------------------------
// "true" or "false".
QString XmlBoolToText(bool value);
// By the first character, upper-cased: "0", "F" or "N" give false, "1", "T"
// or "Y" true ("yes", "t", "No", "false"...). Anything else, an empty text
// too, raises a plain Exception "Cannot convert value to bool".
bool XmlTextToBool(const QString& text);

// --- Date-times -------------------------------------------------------------
// The local clock value, rounded to the millisecond (a value within half a
// millisecond of midnight counts as that midnight): "yyyy-mm-dd" when there
// is no time of day, otherwise "yyyy-mm-ddThh:nn:ss.zzzZ" (the Z means
// nothing: no time zone is involved).
QString XmlDateTimeToText(TDateTime value);
// Read from fixed positions: year from characters 1-4, month 6-7, day 9-10;
// only when the text is longer than 16 characters also hour 12-13, minute
// 15-16, second 18-19 and millisecond 21-23 (so "2001-05-12T08:30" is
// midnight). An unreadable second or millisecond counts as 0. An unreadable
// year, month, day, hour or minute, or parts that form no valid date or
// time, raise EConvertError ("2001-5-12" does not read). Any zone suffix is ignored.
TDateTime XmlTextToDateTime(const QString& text);

// --- From a document's own bytes ----------------------------------------------
// XmlTextToInteger, XmlTextToFloat and XmlTextToDateTime over the UTF-8 bytes
// of a text: the same values and the same errors, without making a QString
// for the forms the writers above produce.
int32_t XmlUtf8ToInteger(QByteArrayView text);
double XmlUtf8ToFloat(QByteArrayView text);
TDateTime XmlUtf8ToDateTime(QByteArrayView text);
