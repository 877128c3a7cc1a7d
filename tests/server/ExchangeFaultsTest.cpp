// Exchanges with the record server that stall, trickle or break: each ends,
// none is sent twice, and a save among them fails with its local backup.

#include "tests/server/SaveExchangeFixture.h"

#include <QTest>

namespace {

// A reply that trickles in one byte every 100 ms, which would take half a
// minute; the channel's time-out of a second never passes without data. The
// message says which rule ended it.
struct TPaceCase
{
    const char* name;
    qint64 minimumRate;
    int exchangeLimit;
    const char* reason;
};

class SlowReply : public ::testing::TestWithParam<TPaceCase>
{ };

} // namespace

TEST_P(SlowReply, EndsTheSaveAsAFailedCallWithALocalBackup)
{
    RequestFixture f;
    THttpChannel& channel = f.Server.Transport.ROSOAPChannel();
    channel.SetTimeout(1000);
    channel.SetMinimumRate(GetParam().minimumRate);
    channel.SetExchangeLimit(GetParam().exchangeLimit);
    FakeReply trickle = StoredAsRecord57();
    trickle.trickleMs = 100;
    f.Server.Server.Script(SaveOperation, trickle);
    const auto record = ServerRecord57();

    EXPECT_FALSE(SaveWithLocalBackup(f, *record));
    ExpectSaveFailedWithoutReply(f, *record,
        QStringLiteral("Tarvo stopped waiting for the Tarvo Server: ")
            + QString::fromLatin1(GetParam().reason)
            + QStringLiteral("\r\n\r\nThe Tarvo Server may be very busy or the connection very slow. Please "
                             "try again later; if it happens again, tell the person who looks after Tarvo."));
    EXPECT_EQ(f.Server.Server.BodiesReceived(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, SlowReply,
    ::testing::Values(TPaceCase{"BelowTheMinimumRate", 1000, THttpChannel::DefaultExchangeLimit,
                          "the reply came in more slowly than the 1000 bytes a second allowed."},
        TPaceCase{"PastTheWholeExchangeLimit", 0, 1500,
            "the exchange had taken longer than the 1.5 seconds allowed for one request and its reply."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenExchange, AConnectionCutAfterTheServerStoredTheRecordIsNotSentAgain)
{
    RequestFixture f;
    FakeReply cut;
    cut.kind = FakeReply::Kind::Close;
    f.Server.Server.Script(SaveOperation, cut);
    const auto record = ServerRecord57();

    EXPECT_FALSE(SaveWithLocalBackup(f, *record));
    ExpectSaveFailedWithoutReply(f, *record);
    EXPECT_EQ(f.Server.Server.BodiesReceived(), 1);
}

TEST(BrokenExchange, AKeptConnectionTheServerClosedWhileIdleDoesNotFailTheNextCall)
{
    RequestFixture f;
    FakeReply kept = StoredAsRecord57();
    kept.keepAliveMs = 20;
    f.Server.Server.Script(SaveOperation, kept);
    const auto first = ServerRecord57();
    ASSERT_TRUE(SaveWithLocalBackup(f, *first));
    // The first connection is gone before the second call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Server.Server.ConnectionsEnded() == 1; }, 10000));

    const auto second = ServerRecord57();
    EXPECT_TRUE(SaveWithLocalBackup(f, *second));
    EXPECT_EQ(f.Server.Server.BodiesReceived(), 2);
    EXPECT_EQ(second->Locked().Demographic().InternetRecordID(), 57);
}
