/*
 * Tests three readers that turn imported text into values: ISO date-times, day-first date-times
 * and decimal numbers. The two date readers are run over tables of one shared case type, while the
 * number reader has a plain test that changes the locale half way. Each reader returns whether the
 * text could be read and writes its result through a reference. The tests also hold the readers to
 * leaving that variable alone when they refuse a text.
 */
#include "entry/ImportTexts.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

struct TDateTextCase
{
    const char* text;
    bool valid;
    // Compared only when valid is true; the refused rows just put 0 here.
    TDateTime expected;
};

// GoogleTest finds this through the namespace of TDateTextCase, so the two must stay together.
void PrintTo(const TDateTextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class IsoDateTimeText : public testing::TestWithParam<TDateTextCase>
{ };

TEST_P(IsoDateTimeText, GivesTheClockTimeAsWritten)
{
    // No row expects -1, so finding it afterwards shows that a refused text wrote nothing.
    TDateTime read = -1;
    EXPECT_EQ(TryReadIsoDateTime(QString::fromLatin1(GetParam().text), read), GetParam().valid);
    EXPECT_EQ(read, GetParam().valid ? GetParam().expected : -1);
}

// An offset is checked for form but not applied: 23:59:59.999-11:00 stays 23:59:59.999. A fraction
// is part of a second, so .25 gives 250 ms.
INSTANTIATE_TEST_SUITE_P(Table, IsoDateTimeText,
    testing::Values(TDateTextCase{"2016-03-14T08:30:00", true, EncodeDateTime(2016, 3, 14, 8, 30, 0, 0)},
        TDateTextCase{"2016-03-14T23:59:59.999-11:00", true, EncodeDateTime(2016, 3, 14, 23, 59, 59, 999)},
        TDateTextCase{"2016-03-14T00:15:00.25+14:00", true, EncodeDateTime(2016, 3, 14, 0, 15, 0, 250)},
        TDateTextCase{"2016-03-14T08:30Z", true, EncodeDateTime(2016, 3, 14, 8, 30, 0, 0)},
        TDateTextCase{"2016-03-14T08:30:00+0100", false, 0},
        TDateTextCase{"2016-03-14T08:30:00+24:00", false, 0}, TDateTextCase{"2016-02-30T08:30:00", false, 0},
        TDateTextCase{"2016-03-14 08:30:00", false, 0}, TDateTextCase{"2016-03-14T08:60:00", false, 0},
        TDateTextCase{"", false, 0}));

class DMYDateTimeText : public testing::TestWithParam<TDateTextCase>
{ };

TEST_P(DMYDateTimeText, IsReadDayFirst)
{
    TDateTime read = -1;
    EXPECT_EQ(TryReadDMYDateTime(QString::fromLatin1(GetParam().text), read), GetParam().valid);
    EXPECT_EQ(read, GetParam().valid ? GetParam().expected : -1);
}

// 12/13/2023 is refused as month 13, not read again month first.
INSTANTIATE_TEST_SUITE_P(Table, DMYDateTimeText,
    testing::Values(TDateTextCase{"29/02/2024 07:05", true, EncodeDateTime(2024, 2, 29, 7, 5, 0, 0)},
        TDateTextCase{"1/12/2023 23:59:59", true, EncodeDateTime(2023, 12, 1, 23, 59, 59, 0)},
        TDateTextCase{"29/02/2023 07:05", false, 0}, TDateTextCase{"12/13/2023 07:05", false, 0},
        TDateTextCase{"01/03/2024", false, 0}, TDateTextCase{"01/03/2024 7", false, 0},
        TDateTextCase{"01/03/2024 07:05:60", false, 0}, TDateTextCase{"01/03/0099 07:05", false, 0}));

TEST(DecimalNumberText, APointInEveryLocaleAndTheUsersOwnSeparatorAndFitsAReading)
{
    float value = -1;
    EXPECT_TRUE(TryReadDecimalNumber(QStringLiteral(" 420.5 "), value));
    EXPECT_EQ(value, 420.5f);
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38.
    for (const char* refused : {"", "4 20", "1e39", "inf", "nan", "420,5", "1.234.5"})
        EXPECT_FALSE(TryReadDecimalNumber(QString::fromLatin1(refused), value)) << refused;
    EXPECT_EQ(value, 420.5f);

    // Under a decimal-comma format a point still reads as the decimal
    // separator (never as a thousands separator), and the comma reads too.
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(TryReadDecimalNumber(QStringLiteral("3.50"), value));
    EXPECT_EQ(value, 3.5f);
    EXPECT_TRUE(TryReadDecimalNumber(QStringLiteral("420,5"), value));
    EXPECT_EQ(value, 420.5f);
    // A point and a comma together would make one of them a thousands separator, which is refused
    // in this locale too.
    EXPECT_FALSE(TryReadDecimalNumber(QStringLiteral("1.234,5"), value));
}

} // namespace
