/*
 * Checks how date texts are read under two Qt default locales, set through ScopedLocale because
 * the function takes no locale argument.
 */
#include "testscript/CalculationCommandSupport.h"

#include "foundation/core/Exceptions.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(CalculationCommandSupport, LocaleDatesInTheLocalesOrderWithAnySeparator)
{
    const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const TDateTime first = EncodeDate(2019, 2, 1);
    // All five spell 1 February 2019 with the day first; the last also needs the year 19 to be
    // read as 2019.
    for (const char* text : {"01/02/2019", "1-2-2019", "01.02.2019", " 1 2 2019 ", "01/02/19"})
        EXPECT_DOUBLE_EQ(LocaleTextToDateTime(QLatin1String(text)), first) << text;
    EXPECT_DOUBLE_EQ(
        LocaleTextToDateTime(QStringLiteral("28/02/2019 13:45")), EncodeDateTime(2019, 2, 28, 13, 45, 0, 0));
    EXPECT_DOUBLE_EQ(LocaleTextToDateTime(QStringLiteral("28/02/2019 13:45:30")),
        EncodeDateTime(2019, 2, 28, 13, 45, 30, 0));
    // An empty text, a day that February lacks, a lone year, hour 25 and a month name must each
    // throw.
    for (const char* text : {"", "31/02/2019", "2019", "01/02/2019 25:00", "1 February 2019"})
        EXPECT_THROW(LocaleTextToDateTime(QLatin1String(text)), EConvertError) << text;

    // This scope lies inside the British one and ends first, so the defaults are put back in
    // reverse order. With the month first, 02/01 is again 1 February.
    const ScopedLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(LocaleTextToDateTime(QStringLiteral("02/01/2019")), first);
}
