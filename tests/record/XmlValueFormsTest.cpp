/*
 * Fixes the text forms in which floats, integers, booleans and date-times are written to XML, and
 * how strictly they are read back. One table of floats is checked twice, the second time under a
 * locale with a decimal comma, so neither direction may depend on the C locale. Errors are
 * compared by class and message through ErrorOf. The last test runs the readers for UTF-8 bytes
 * beside their QString counterparts and requires the same value or the same error from both.
 */
#include "record/XmlValueForms.h"

#include "foundation/core/DateTime.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Values are rounded to six significant digits and lose the zero before the point. Short numbers
// also lose trailing zeros, so 312.4999 rounds to 312.500 and is written as 312.5. Small values
// move to an exponent early: 0.05 stays ".05" but 0.005 becomes "5E-3". With a large exponent the
// zeros are kept, as in "2.50000E9", and 1234567 is filled up with a zero to "1234570".
const struct
{
    double value;
    const char* text;
} FloatCases[] = {
    {0.1f, ".1"}, // 0.100000001490116 held in 32 bits
    {100, "100"},
    {123456789, "1.23457E8"},
    {-0.25, "-.25"},
    {0.00015, "1.5E-4"},
    {0.005, "5E-3"},
    {2500000000.0, "2.50000E9"},
    {1234567, "1234570"},
    {12345.678, "12345.7"},
    {0, "0"},
    {0.5, ".5"},
    {0.05, ".05"},
    {-3.5, "-3.5"},
    {1, "1"},
    {10000000, "10000000"}, // point 2 places right of the last kept digit: no exponent yet
    {100000000, "1.00000E8"},
    {999999.7, "1000000"}, // the rounding carries into a new digit
    {0.000999999, "9.99999E-4"},
    {1.0 / 3, ".333333"},
    {-7.25e-12, "-7.25E-12"},
    {312.4999, "312.5"},
};

void ExpectFloatTable()
{
    for (const auto& c : FloatCases) {
        EXPECT_EQ(XmlFloatToText(c.value), c.text) << c.value;
        // Rounding to six digits moves a value by at most 5 in the seventh digit, which is 5e-6 of
        // the value at worst. 1234567 comes back as 1234570, off by 3 where about 6.2 is allowed.
        // For 0 the allowance is 0, so it must be exact.
        EXPECT_NEAR(XmlTextToFloat(QString::fromLatin1(c.text)), c.value, std::abs(c.value) * 5e-6) << c.text;
    }
    // Reading is more lenient than writing: a comma serves as the decimal point, and surrounding
    // blanks and a small "e" are accepted.
    EXPECT_EQ(XmlTextToFloat(QStringLiteral("3,5")), 3.5);
    EXPECT_EQ(XmlTextToFloat(QStringLiteral(" 2.5e3 ")), 2500);
}

} // namespace

TEST(XmlValueFormsTest, FloatsTakeSixSignificantDigits)
{
    ExpectFloatTable();
    // Infinity has no written form, although the reader accepts several spellings of it.
    EXPECT_EQ(ErrorOf([] { XmlFloatToText(std::numeric_limits<double>::infinity()); }),
        "EInvalidOp: Invalid floating point operation");
}

TEST(XmlValueFormsTest, FloatsIgnoreACommaDecimalLocale)
{
    const ScopedLocale german(CommaDecimalLocale);
    REQUIRE_INSTALLED(german.Active(), "The de_DE.UTF-8 locale", "locales");
    // Confirms that the comma is really in force; under a decimal point the table would pass
    // without proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectFloatTable();
}

TEST(XmlValueFormsTest, UnreadableFloatsAndIntegersRaise)
{
    // "0x10" would be accepted by C's own number parsing, while "INFINITE" and "1.#" only resemble
    // the special spellings that are accepted below.
    for (const char* bad : {"abc", "", "1.2.3", "1e", "--1", "1 2", "0x10", "INFINITE", "1.#"})
        EXPECT_EQ(ErrorOf([=] { XmlTextToFloat(QString::fromLatin1(bad)); }),
            "Exception: Cannot convert value to float")
            << bad;
    // Beyond the range of double, and infinities and not-a-number as other
    // programs spell them: values that every field refuses as out of range.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    for (const auto& [text, value] : {std::pair{"1e400", Infinity}, std::pair{"-1e400", -Infinity},
             std::pair{"INF", Infinity}, std::pair{" -inf ", -Infinity}, std::pair{"-1.#INF", -Infinity}}) {
        EXPECT_EQ(XmlTextToFloat(QString::fromLatin1(text)), value) << text;
        EXPECT_EQ(XmlUtf8ToFloat(text), value) << text;
    }
    // Not-a-number never equals itself, so it is tested with isnan and kept out of the table
    // above.
    EXPECT_TRUE(std::isnan(XmlTextToFloat(QStringLiteral("NaN"))));
    EXPECT_TRUE(std::isnan(XmlUtf8ToFloat("1.#QNAN")));

    EXPECT_EQ(XmlTextToInteger(QStringLiteral(" -42 ")), -42);
    EXPECT_EQ(XmlTextToInteger(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(XmlIntegerToText(-42), "-42");
    // Unlike a float, an integer that is too large raises: 2147483648 is one more than the largest
    // 32-bit value. Hexadecimal forms and a decimal point are refused as well.
    for (const char* bad : {"$10", "1.0", "", "12a", "2147483648", "0x1"})
        EXPECT_EQ(ErrorOf([=] { XmlTextToInteger(QString::fromLatin1(bad)); }),
            QStringLiteral("EConvertError: '%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
}

TEST(XmlValueFormsTest, BooleansReadByTheirFirstCharacter)
{
    EXPECT_EQ(XmlBoolToText(true), "true");
    EXPECT_EQ(XmlBoolToText(false), "false");
    for (const char* yes : {"yes", "Y", "t", "1", "true", "TRUE"})
        EXPECT_TRUE(XmlTextToBool(QString::fromLatin1(yes))) << yes;
    // "never" counts as false because only its first letter is looked at.
    for (const char* no : {"no", "0", "false", "F", "never"})
        EXPECT_FALSE(XmlTextToBool(QString::fromLatin1(no))) << no;
    // " true" fails because its first character is a blank; the number readers, in contrast, skip
    // surrounding blanks.
    for (const char* bad : {"2", "", " true", "maybe"})
        EXPECT_EQ(ErrorOf([=] { XmlTextToBool(QString::fromLatin1(bad)); }),
            "Exception: Cannot convert value to bool")
            << bad;
}

TEST(XmlValueFormsTest, DateTimesAreWrittenWithTimeOnlyWhenTheyHaveOne)
{
    // Times are rounded to the nearest millisecond before deciding whether there is one to write.
    // 0.6 ms before midnight rounds to 1 ms before, giving 23:59:59.999 of the previous day. The
    // year is padded to four digits, which the reader needs because it works by position.
    const struct
    {
        TDateTime value;
        const char* text;
    } cases[] = {
        {EncodeDate(2001, 5, 12), "2001-05-12"},
        {EncodeDateTime(2001, 5, 12, 8, 30, 15, 250), "2001-05-12T08:30:15.250Z"},
        {EncodeDateTime(2001, 5, 12, 8, 30, 0, 0), "2001-05-12T08:30:00.000Z"},
        {EncodeDateTime(1999, 12, 31, 23, 59, 59, 999), "1999-12-31T23:59:59.999Z"},
        {EncodeDate(2001, 5, 12) - 0.4 / MSecsPerDay, "2001-05-12"}, // within half a millisecond of midnight
        {EncodeDate(2001, 5, 13) - 0.6 / MSecsPerDay, "2001-05-12T23:59:59.999Z"},
        {EncodeDate(987, 1, 2), "0987-01-02"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlDateTimeToText(c.value), c.text);
        // Compared in whole milliseconds, since the values that were shifted by a fraction of one
        // cannot come back exactly.
        EXPECT_EQ(DateTimeToMSecs(XmlTextToDateTime(QString::fromLatin1(c.text))), DateTimeToMSecs(c.value))
            << c.text;
    }
}

TEST(XmlValueFormsTest, DateTimesAreReadFromFixedPositions)
{
    // A time is read from 17 characters on. Unreadable seconds or milliseconds count as zero, and
    // a zone such as +02:00 is ignored, so the clock time is kept as it stands.
    const struct
    {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"2001-05-12T08:30", EncodeDate(2001, 5, 12)}, // 16 characters: no time read
        {"2001-05-12T08:30:", EncodeDateTime(2001, 5, 12, 8, 30, 0, 0)},
        {"2001-05-12T08:30:xx.250Z", EncodeDateTime(2001, 5, 12, 8, 30, 0, 250)},
        {"2001-05-12T08:30:15.abcZ", EncodeDateTime(2001, 5, 12, 8, 30, 15, 0)},
        {"2001-05-12T08:30:15.250+02:00", EncodeDateTime(2001, 5, 12, 8, 30, 15, 250)},
        {"2001-05-12", EncodeDate(2001, 5, 12)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeToMSecs(XmlTextToDateTime(QString::fromLatin1(c.text))), DateTimeToMSecs(c.value))
            << c.text;

    // In "2001-5-12" the month is taken from the two characters after the first dash, hence the
    // '5-' in the message. Unreadable hours raise, unlike unreadable seconds, and numbers that
    // form no real date or time fail on encoding.
    const struct
    {
        const char* text;
        const char* raised;
    } bad[] = {
        {"2001-5-12", "EConvertError: '5-' is not a valid integer value"},
        {"2001-02-30", "EConvertError: Invalid argument to date encode"},
        {"2001-05-12T25:00:00.000Z", "EConvertError: Invalid argument to time encode"},
        {"2001-05-12Txx:30:00.000Z", "EConvertError: 'xx' is not a valid integer value"},
        {"", "EConvertError: '' is not a valid integer value"},
    };
    for (const auto& c : bad)
        EXPECT_EQ(ErrorOf([&] { XmlTextToDateTime(QString::fromLatin1(c.text)); }), c.raised) << c.text;
}

// The forms over a document's own UTF-8 bytes give what the text forms give, value or error, for the plain
// forms the writers produce (read without a QString) and every other form alike.
TEST(XmlValueFormsTest, TheDocumentsBytesReadAsTheirText)
{
    // The text form sets the standard: its error, or the lack of one, must be matched first, and
    // values are compared only when nothing was raised. A text that reads as not-a-number cannot
    // be used here, because the equality check would fail on it.
    const auto same = [](auto fromBytes, auto fromText, const char* utf8) {
        const QByteArray bytes(utf8);
        const QString text = QString::fromUtf8(bytes);
        const QString error = ErrorOf([&] { fromText(text); });
        EXPECT_EQ(ErrorOf([&] { fromBytes(QByteArrayView(bytes)); }), error) << utf8;
        if (error == NothingRaised) {
            const auto value = fromBytes(QByteArrayView(bytes));
            EXPECT_EQ(value, fromText(text)) << utf8;
            // -0 and 0 compare equal, so the sign is checked separately.
            EXPECT_EQ(std::signbit(double(value)), std::signbit(double(fromText(text)))) << utf8;
        }
    };
    // The literal after \xc3\xa9 is split because a hex escape would otherwise take in the
    // following digit 1.
    for (const char* text : {"480", "-4.8", "4,8", "0.1", "312.4999", "12345678901234.5", "1234567890123456",
             "0.000000000000001", "4.", ".5", "-0", "-0.0", "1e3", " 5", "5 ", "+5", "1,2,3", "4.8.1", "abc",
             "", "3.4028235e38", "1e400",
             "\xc3\xa9"
             "1",
             "1\xc3\xa9", "0.3333333333", "99999999999999.9"})
        same(XmlUtf8ToFloat, XmlTextToFloat, text);
    // Covers both ends of the 32-bit range, 2147483647 and -2147483648, and the first value beyond
    // the upper one.
    for (const char* text : {"42", "-42", "007", "-", "", "+5", " 7 ", "999999999", "-999999999",
             "1234567890", "2147483647", "2147483648", "-2147483648", "1a", "$10", "\xc3\xa9"})
        same(XmlUtf8ToInteger, XmlTextToInteger, text);
    // é is one character but two bytes, so placed at the front it shifts every later byte position
    // against the character positions that the text form uses.
    for (const char* text : {"2001-05-12T08:30:15.250Z", "2001-05-12", "1999-12-31T23:59:59.999Z",
             "2001-05-12T08:30", "2001-05-12T08:30:", "2001-05-12T08:30:xx.250Z", "2001-05-12T08:30:15.abcZ",
             "2001-13-12T08:30:15.250Z", "2001-02-30", "0000-01-01", "2001-05-12T25:00:00.000Z",
             "2001-05-12T08:30:15.250+02:00", "2001-5-12",
             "\xc3\xa9"
             "001-05-12T08:30:15.250Z",
             "2001-05-12T08:30:15.250Z\xc3\xa9", "12", ""})
        same(XmlUtf8ToDateTime, XmlTextToDateTime, text);
}
