#include "epr/EprConnection.h"
#include "epr/DatabaseFeedback.h"

#include <gtest/gtest.h>

namespace {

struct TLoginCase
{
    const char* Name;
    const char* Password;
    const char* Expected;
};

class ConnectionStringWithLoginTest : public ::testing::TestWithParam<TLoginCase>
{ };

} // namespace

TEST_P(ConnectionStringWithLoginTest, AppendsTheLoginItemsQuotedWhereNeeded)
{
    const TLoginCase& c = GetParam();
    EXPECT_EQ(ConnectionStringWithLogin(QStringLiteral("DRIVER={FreeTDS};SERVER=EPRSERVER"),
                  QString::fromUtf8(c.Name), QString::fromUtf8(c.Password)),
        QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionStringWithLoginTest,
    ::testing::Values(TLoginCase{"", "secret", "DRIVER={FreeTDS};SERVER=EPRSERVER"},
        TLoginCase{"tarvo", "secret", "DRIVER={FreeTDS};SERVER=EPRSERVER;UID=tarvo;PWD={secret}"},
        TLoginCase{"tarvo", "", "DRIVER={FreeTDS};SERVER=EPRSERVER;UID=tarvo;PWD={}"},
        TLoginCase{"a;b", "p}w;d", "DRIVER={FreeTDS};SERVER=EPRSERVER;UID={a;b};PWD={p}}w;d}"},
        TLoginCase{" lead", "x", "DRIVER={FreeTDS};SERVER=EPRSERVER;UID={ lead};PWD={x}"},
        TLoginCase{"n{}", "}{", "DRIVER={FreeTDS};SERVER=EPRSERVER;UID={n{}}};PWD={}}{}"}));

TEST(ConnectionStringWithLogin, AddsASeparatorOnlyWhereTheStringLacksOne)
{
    EXPECT_EQ(ConnectionStringWithLogin(QStringLiteral("DSN=epr;"), QStringLiteral("u"), QStringLiteral("p")),
        QStringLiteral("DSN=epr;UID=u;PWD={p}"));
}

TEST(DatabaseErrorList, TextJoinsTheMessagesWithoutAFinalBreak)
{
    TDatabaseErrorList list;
    EXPECT_EQ(list.Text(), QString());
    list.Add(QStringLiteral("first"), false, false, false);
    list.Add(QStringLiteral("second"), true, true, true);
    list.Insert(0, new TDatabaseError(QStringLiteral("zero"), false, false, false));
    EXPECT_EQ(list.Text(), QStringLiteral("zero\r\nfirst\r\nsecond"));
    EXPECT_TRUE(list.getByIndex(2)->combined);
}
