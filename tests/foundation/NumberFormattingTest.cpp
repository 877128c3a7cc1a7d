/*
 * Checks how numbers and strings are turned into text by format strings, by the general float form
 * and by digit pictures. Most tests run a table of values against the exact text expected, so
 * rounding, padding, sign and separators are checked together. Halves are expected to round away
 * from zero, judged on the value as it is stored in binary. Format strings that do not suit their
 * arguments must raise EConvertError.
 */
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/Exceptions.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberFormatting, FormatWritesEachConversion)
{
    EXPECT_EQ(Format(QStringLiteral("%d items"), {5}), "5 items");
    // The precision of an integer counts digits without the sign, so -5 at precision 3 becomes
    // -005, four characters long.
    EXPECT_EQ(Format(QStringLiteral("%.3d"), {-5}), "-005");
    EXPECT_EQ(Format(QStringLiteral("%5d|%-5d|"), {42, 42}), "   42|42   |");
    // The star takes the width from the argument list: 4 is used up as the width and 7 is the
    // value printed.
    EXPECT_EQ(Format(QStringLiteral("%*d"), {4, 7}), "   7");
    EXPECT_EQ(Format(QStringLiteral("%x %.4x %x"), {255, 255, -1}), "FF 00FF FFFFFFFF");
    EXPECT_EQ(Format(QStringLiteral("%u"), {-1}), "4294967295");
    EXPECT_EQ(Format(QStringLiteral("%d of %d"), {size_t{3}, qsizetype{4}}), "3 of 4");
    EXPECT_EQ(Format(QStringLiteral("%s and %s"), {"PEF", QStringLiteral("FEV1")}), "PEF and FEV1");
    // An explicit index also moves the position for what follows: %1:s writes b, %0:s writes a,
    // and the plain %s goes on with argument 1, which is b again.
    EXPECT_EQ(Format(QStringLiteral("%1:s %0:s %s"), {"a", "b", "c"}), "b a b");
    // For a string the precision cuts the text, abcdef to abc, while the width pads it on the
    // left.
    EXPECT_EQ(Format(QStringLiteral("%.3s|%6s"), {"abcdef", "ab"}), "abc|    ab");
    EXPECT_EQ(Format(QStringLiteral("100%%"), {}), "100%");
    // A lone percent sign at the very end writes nothing; one inside still refuses.
    EXPECT_EQ(Format(QStringLiteral("%.0f%"), {95.4}), "95");
    EXPECT_EQ(Format(QStringLiteral("%"), {}), "");
    // An integer is accepted where a float is asked for and gets the default two decimals. The
    // reverse is refused: %d with 1.5 raises in the mismatch test below.
    EXPECT_EQ(Format(QStringLiteral("%f"), {1}), "1.00");
    EXPECT_EQ(Format(QStringLiteral("%n"), {1234567.891}), "1,234,567.89");
    EXPECT_EQ(Format(QStringLiteral("%e"), {1.5}), "1.50000000000000E+000");
    // The precision of %e counts the significant digits, not the decimals: 3 gives 1.23, with one
    // digit before the point and two after.
    EXPECT_EQ(Format(QStringLiteral("%.3e"), {-0.000123456}), "-1.23E-004");
    EXPECT_EQ(Format(QStringLiteral("%g|%g"), {0.1, 1.0 / 3}), "0.1|0.333333333333333");
}

TEST(NumberFormatting, DecimalOutputRoundsHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        const char* twoDecimals;
    };
    // 0.125, 0.375 and 2.5 are exact in binary, so they are true halves;
    // 2.675 and 1.005 are stored just below the half and round down.
    const Case cases[] = {{0.125, "0.13"}, {-0.125, "-0.13"}, {0.375, "0.38"}, {2.675, "2.67"},
        {1.005, "1.00"}, {-0.001, "0.00"}, {999.995, "1000.00"}, {0.0, "0.00"}};
    // 999.995 carries through all its digits to 1000.00, and -0.001 loses its minus sign once it
    // has rounded to zero.
    for (const Case& c : cases)
        EXPECT_EQ(Format(QStringLiteral("%.2f"), {c.value}), c.twoDecimals) << c.value;
    // Rounding halves to the even digit would give 2 and 0.2 for the first and last values; the
    // expected 3 and 0.3 tell the two rules apart.
    EXPECT_EQ(Format(QStringLiteral("%.0f %.0f %.1f"), {2.5, 3.5, 0.25}), "3 4 0.3");
}

TEST(NumberFormatting, FormatRefusesMismatchedArguments)
{
    const auto message = [](const QString& format, std::initializer_list<FormatArg> args) {
        return MessageOf<EConvertError>([&] { Format(format, args); });
    };
    EXPECT_EQ(message(QStringLiteral("%d"), {1.5}), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(message(QStringLiteral("%s"), {5}), "Format '%s' invalid or incompatible with argument");
    EXPECT_EQ(message(QStringLiteral("%q"), {5}), "Format '%q' invalid or incompatible with argument");
    EXPECT_EQ(message(QStringLiteral("% x"), {5}), "Format '% x' invalid or incompatible with argument");
    // Running out of arguments has its own message, which quotes the whole format string; the
    // mismatches above quote the specifier.
    EXPECT_EQ(message(QStringLiteral("%d %d"), {1}), "No argument for format '%d %d'");
}

TEST(NumberFormatting, FloatToStrGivesTheShortestGeneralForm)
{
    struct Case
    {
        long double value;
        const char* text;
    };
    // At most 15 significant digits are kept. 999999999999999 has just 15 and stays plain, while
    // the 18 digits of 123456789012345678 are rounded and move to exponent form. On the small side
    // 0.0001 stays plain and 0.00001 becomes 1E-5.
    const Case cases[] = {{0.1, "0.1"}, {1.0L / 3, "0.333333333333333"}, {2.0L / 3, "0.666666666666667"},
        {100, "100"}, {-2.5, "-2.5"}, {0, "0"}, {1e20L, "1E20"}, {1.5e-7L, "1.5E-7"}, {0.0001L, "0.0001"},
        {0.00001L, "1E-5"}, {123456789012345678.0L, "1.23456789012346E17"},
        {999999999999999.0L, "999999999999999"}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(NumberFormatting, FormatFloatPictures)
{
    struct Case
    {
        const char* picture;
        double value;
        const char* text;
    };
    // A 0 forces a digit and a # shows one only if needed. Sections separated by semicolons serve
    // positive, negative and zero values; the negative section receives the magnitude, so -1.25
    // gives (1.3) without a minus sign. If that section is empty, the first one is used with a
    // minus sign, as in -3.0. Literal characters keep their place while digits fill from the
    // right: 1234 in 00-00 gives 12-34.
    const Case cases[] = {
        {"0.00", 1.005, "1.00"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 0, "0.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", -1234, "-1,234"},
        {"0.#", 2, "2"},
        {"0.#", 2.25, "2.3"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.456, "1.46"},
        {"#", 0, ""},
        {"0", -0.4, "0"},
        {"0", -0.6, "-1"},
        {"000", 7, "007"},
        {"00-00", 1234, "12-34"},
        {".00", 0.5, ".50"},
        {".00", 12.5, "12.50"},
        {"0.0;(0.0);'zero'", -1.25, "(1.3)"},
        {"0.0;(0.0);'zero'", 0, "zero"},
        {"0.0;(0.0);'zero'", 3, "3.0"},
        {"0.0;;'zero'", -3, "-3.0"},
        {"'Total: '0\" l/min\"", 512.5, "Total: 513 l/min"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"00.0E+0", 1234.5, "12.3E+2"},
        {"0.0E-0", 0.00012, "1.2E-4"},
        {"0.0E-0", 12000, "1.2E4"},
        {"", 0.5, "0.5"},
    };
    // In exponent pictures the digits before the point set the scale: 00.0E+0 turns 1234.5 into
    // 12.3E+2. E+ writes the sign of a positive exponent and E- leaves it out, so 12000 gives
    // 1.2E4.
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), c.text) << c.picture << " " << c.value;
}

TEST(NumberFormatting, OtherSeparatorsComeFromTheSettings)
{
    TFormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    // The picture itself keeps the comma and the point as its symbols whatever the settings are;
    // the settings change only the characters written.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, settings), "1.234,50");
    EXPECT_EQ(Format(QStringLiteral("%.1f"), {2.25}, settings), "2,3");
}
