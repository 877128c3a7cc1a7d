/*
 * Checks how connection settings are quoted and rearranged for ODBC, and how collected database
 * errors are joined into one text. The first two are tables of input and expected output run
 * through parameterised tests; the last builds its list by hand.
 */
#include "epr/EprConnection.h"
#include "epr/DatabaseFeedback.h"

#include <gtest/gtest.h>

namespace {

struct TValueCase
{
    const char* Value;
    bool AlwaysBraced;
    const char* Expected;
};

class ConnectionStringValueTest : public ::testing::TestWithParam<TValueCase>
{ };

struct TDatabaseNameCase
{
    const char* Configured;
    const char* Expected;
};

class OdbcDatabaseNameTest : public ::testing::TestWithParam<TDatabaseNameCase>
{ };

} // namespace

TEST_P(ConnectionStringValueTest, QuotesTheValueWhereNeeded)
{
    const TValueCase& c = GetParam();
    EXPECT_EQ(
        ConnectionStringValue(QString::fromUtf8(c.Value), c.AlwaysBraced), QString::fromUtf8(c.Expected));
}

// A semicolon, a leading space or braces bring on quoting even when it is not forced. Inside the
// quotes only the closing brace is doubled: p}w;d becomes {p}}w;d}.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionStringValueTest,
    ::testing::Values(TValueCase{"tarvo", false, "tarvo"}, TValueCase{"secret", true, "{secret}"},
        TValueCase{"", true, "{}"}, TValueCase{"a;b", false, "{a;b}"}, TValueCase{"p}w;d", true, "{p}}w;d}"},
        TValueCase{" lead", false, "{ lead}"}, TValueCase{"n{}", false, "{n{}}}"},
        TValueCase{"}{", true, "{}}{}"}));

TEST_P(OdbcDatabaseNameTest, GivesQtWhatReachesTheDriverManagerAsConfigured)
{
    const TDatabaseNameCase& c = GetParam();
    EXPECT_EQ(OdbcDatabaseName(QString::fromUtf8(c.Configured)), QString::fromUtf8(c.Expected));
}

// The data source moves to the front without its keyword, and the other settings follow in their
// order. Text in braces is not searched, so the DSN=x within a password stays there, and a doubled
// closing brace does not end the value. Strings naming a driver keep their keywords.
INSTANTIATE_TEST_SUITE_P(Cases, OdbcDatabaseNameTest,
    ::testing::Values(TDatabaseNameCase{"epr", "epr"},
        TDatabaseNameCase{"DSN=epr;UID=tarvo;PWD={pf}}x;Q7 z}", "epr;UID=tarvo;PWD={pf}}x;Q7 z}"},
        TDatabaseNameCase{"Database=peakflow; dsn = epr ;", "epr;Database=peakflow"},
        TDatabaseNameCase{"DSN=epr;PWD={a;DSN=x}", "epr;PWD={a;DSN=x}"},
        TDatabaseNameCase{"DRIVER={FreeTDS};SERVER=EPRSERVER;", "DRIVER={FreeTDS};SERVER=EPRSERVER"},
        TDatabaseNameCase{
            "driver={PostgreSQL Unicode};Servername=h", "driver={PostgreSQL Unicode};Servername=h"},
        TDatabaseNameCase{"DSN=epr;PWD={x}}SERVER=1}", "DSN=epr;PWD={x}}SERVER=1}"},
        TDatabaseNameCase{"UID=u;FILEDSN=/etc/odbc/epr.dsn", "/etc/odbc/epr.dsn;UID=u"}));

TEST(DatabaseErrorList, TextJoinsTheMessagesWithoutAFinalBreak)
{
    TDatabaseErrorList list;
    EXPECT_EQ(list.Text(), QString());
    list.Add(QStringLiteral("first"), false, false, false);
    list.Add(QStringLiteral("second"), true, true, true);
    list.Insert(0, new TDatabaseError(QStringLiteral("zero"), false, false, false));
    EXPECT_EQ(list.Text(), QStringLiteral("zero\r\nfirst\r\nsecond"));
    // The insert at 0 has moved "second" from index 1 to 2.
    EXPECT_TRUE(list.getByIndex(2)->combined);
}
