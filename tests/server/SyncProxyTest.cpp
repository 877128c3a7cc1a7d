/*
 * Runs the blocking proxy against a fake record server, once from a worker thread with a scripted
 * answer and once with a server that never replies. The proxy is given its address and client
 * identity directly, so no transport or locator is set up here.
 */
#include "server/HttpChannel.h"
#include "server/ServerExceptions.h"
#include "server/ServiceTarvoSyncProxy.h"
#include "tests/support/FakeRecordServer.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

// Names and values are paired by position. The two numbers differ from each other and from the
// zeros the test starts with, so swapped or unwritten out parameters are noticed.
FakeReply SavedReply()
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(true),
            FakeValue::Struct(QStringLiteral("ttarvosays"), {QStringLiteral("text"), QStringLiteral("url")},
                {FakeValue::Ansi("saved"), FakeValue::Ansi("")}),
            FakeValue::Int(41), FakeValue::Int(-3)});
}

} // namespace

TEST(SyncProxy, SavesFromAWorkerThreadWithTheIdentityItWasGiven)
{
    FakeRecordServer server;
    server.Script(QStringLiteral("saveserialspirometryrecord"), SavedReply());
    const QUuid identity(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    bool result = false;
    ttarvosays says;
    int32_t recordid = 0;
    int32_t patientid = 0;
    QString failure;
    // The proxy is made, used and destroyed inside the worker. The exception is caught there as
    // well, because one that escaped a thread's function would end the whole process; its text is
    // carried out in failure.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            Tservicetarvo_Proxy proxy(server.BaseUrl() + QStringLiteral("/bin"), identity);
            result = proxy.saveserialspirometryrecord("<kxf/>", says, recordid, patientid);
        } catch (const Exception& error) {
            failure = error.Message();
        }
    }));
    worker->start();
    // The captured locals may be read once wait has returned true, since the worker has then
    // finished writing them.
    ASSERT_TRUE(worker->wait(20000));
    EXPECT_EQ(failure, QString());
    EXPECT_TRUE(result);
    EXPECT_EQ(says.text, QStringLiteral("saved"));
    EXPECT_EQ(recordid, 41);
    EXPECT_EQ(patientid, -3);
    const auto requests = server.Requests();
    // Must stop the test when it fails, as requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].binary);
    EXPECT_EQ(requests[0].clientId, identity);
    EXPECT_EQ(requests[0].Param(QStringLiteral("kxf")).bytes, QByteArray("<kxf/>"));
}

TEST(SyncProxy, ARequestThatTimesOutRaisesNoReply)
{
    FakeRecordServer server;
    FakeReply never;
    never.kind = FakeReply::Kind::Never;
    server.Script(QStringLiteral("saveserialspirometryrecord"), never);
    Tservicetarvo_Proxy proxy(server.BaseUrl() + QStringLiteral("/bin"), QUuid::createUuid());
    // The limit is set on this proxy's own channel before the call, so that the unanswered request
    // ends soon.
    proxy.Channel().SetTimeout(300);
    ttarvosays says;
    int32_t recordid = 0;
    int32_t patientid = 0;
    EXPECT_THROW(proxy.saveserialspirometryrecord("<kxf/>", says, recordid, patientid), ENoServerReply);
}
