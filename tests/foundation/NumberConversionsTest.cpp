/*
 * Checks the conversion of text to integers and floating point values with tables of accepted and
 * refused texts. An accepted text is compared with its exact value. For a refused one, the
 * statement after the call records a failure if no exception came, and the handler checks that the
 * message quotes the text unchanged.
 */
#include "foundation/core/NumberConversions.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

TEST(NumberConversions, StrToIntReadsWhatTheRunTimeRead)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    // Decimal texts must lie in the signed 32-bit range, while hexadecimal ones fill the 32 bits
    // as a pattern, so $FFFFFFFF reads as -1. The lowest value is written as a subtraction because
    // 2147483648 itself does not fit an int.
    const Case cases[] = {{"42", 42}, {"  -7", -7}, {"+3", 3}, {"007", 7}, {"$FF", 255}, {"0x10", 16},
        {"x1f", 31}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberConversions, StrToIntRefusesOtherTexts)
{
    // Leading spaces are accepted in the test above, but a leading tab or a trailing space is not.
    // $100000000 needs 33 bits and is refused, although the eight-digit $FFFFFFFF passes.
    for (const char* text : {"", " ", "-", "4 2", "42 ", "2147483648", "-2147483649", "1.5", "abc", "$",
             "$1G", "\t5", "$100000000"}) {
        try {
            StrToInt(QString::fromUtf8(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), -1), -1);
    // The lowest 64-bit value has to be read with its sign: its digits alone, 9223372036854775808,
    // are one more than the highest value and raise, as the next line shows.
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), INT64_MIN);
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
}

// The words that files spell an infinity or not-a-number with, in any case.
TEST(NumberConversions, StrToFloatReadsTheSpellingsOfInfinityAndNotANumber)
{
    constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
    for (const auto& [text, value] :
        {std::pair{"INF", Infinity}, std::pair{"-INF", -Infinity}, std::pair{" +inf ", Infinity},
            std::pair{"Infinity", Infinity}, std::pair{"-infinity", -Infinity}, std::pair{"1.#INF", Infinity},
            std::pair{"-1.#INF", -Infinity}, std::pair{"1.#inf00", Infinity}})
        EXPECT_EQ(StrToFloat(QString::fromLatin1(text)), value) << text;
    // Not-a-number compares unequal even to itself, so the result has to be tested with isnan and
    // not with EXPECT_EQ.
    for (const char* text : {"NaN", "nan", "-NAN", "1.#QNAN", "-1.#IND", "1.#SNAN", "1.#QNAN0"})
        EXPECT_TRUE(std::isnan(StrToFloat(QString::fromLatin1(text)))) << text;
}

TEST(NumberConversions, StrToFloatIgnoresTheLocale)
{
    EXPECT_EQ(StrToFloat(QStringLiteral("1.5")), 1.5L);
    EXPECT_EQ(StrToFloat(QStringLiteral(" -2.5e3 ")), -2500.0L);
    EXPECT_EQ(StrToFloat(QStringLiteral(".5")), 0.5L);
    EXPECT_EQ(StrToFloat(QStringLiteral("5.")), 5.0L);
    // An exact comparison: the result must be the same long double as the literal, not merely
    // close to it.
    EXPECT_EQ(StrToFloat(QStringLiteral("1E-2")), 0.01L);
    // The comma works here because it is passed as the separator; without that argument the same
    // text is among the refused ones below.
    EXPECT_EQ(StrToFloat(QStringLiteral("1,5"), u','), 1.5L);
    for (const char* text : {"", "1,5", "e5", "1e", "1.2.3", "1,000", "- 1", "1 2", "0x10", "INFINITE",
             "IN F", "NA", "1.#", "1.#INFX", "2.#INF", "INF 1"}) {
        try {
            StrToFloat(QString::fromUtf8(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }
}
