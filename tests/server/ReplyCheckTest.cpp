/*
 * Checks what becomes of replies that are not ordinary answers: web pages put in by a proxy,
 * faults, dropped or late connections, and replies that are too long. A test scripts the fake
 * server, starts a call through a proxy object, waits until the call is over and then retrieves
 * the result. Errors surface at the retrieving step, as exceptions, so the wait has to succeed
 * even where no usable answer came. The last test covers a call whose reply is not read at all.
 */
#include "ServerFixture.h"

#include "server/BinaryMessage.h"
#include "server/ReplyInspection.h"
#include "server/ServerExceptions.h"
#include "server/SoapMessage.h"

namespace {

// A binary reply of getspirometryrecord built by the fake server's own writer.
QByteArray RecordReply(const QByteArray& kxf)
{
    // Uses the same layout as a real answer, with a new random id, so the HTML check is tried on
    // genuine binary framing.
    return FakeBinaryReply(QUuid::createUuid(), QStringLiteral("servicetarvo"),
        QStringLiteral("getspirometryrecord"), {}, {FakeValue::Bool(true), FakeValue::Bin(kxf), Says("")});
}

} // namespace

TEST(ReplyInspection, AnHtmlPageIsTurnedIntoItsLowerCaseExcerpt)
{
    struct TCase
    {
        QByteArray Reply;
        const char* Excerpt; // null: passes
    };
    // The excerpt runs from the opening html tag, or from the start of the reply if there is none,
    // to the first closing tag. In the second case the byte C9 is read as Latin-1 and keeps its
    // capital form, so only ASCII letters are lowered. A page without a closing tag, an escaped
    // tag and a binary reply all pass.
    const std::vector<TCase> cases{
        {"<P>Blocked</HTML>", "<p>blocked</html>"},
        {"Proxy says <HTML><BODY>No \xC9ntry</BODY></HTML> and more </html>",
            "<html><body>no \xC3\x89ntry</body></html>"},
        {"<html><body>unfinished", nullptr},
        {"<?xml version=\"1.0\"?><a>&lt;/html&gt;</a>", nullptr},
        {RecordReply("<kxf><comment>see </html></comment></kxf>"), nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Reply.toStdString());
        const QString raised =
            MessageOf<ETarvoServerCallReturnsHTML>([&] { TarvoServerPreProcessMessage(testCase.Reply); });
        EXPECT_EQ(raised, testCase.Excerpt ? QString::fromUtf8(testCase.Excerpt) : NothingRaised);
    }
}

TEST(ReplyInspection, BothFormatsOfTheTransportRefuseAnInterceptedReply)
{
    ServerFixture fixture;
    // Sent with status 200, so the status gives no hint that the page is not an answer.
    fixture.Server.Script(QStringLiteral("searchbyuser"), FakeReply::Raw(200, "<P>Blocked</HTML>"));
    for (const char* format : {"BIN", "SOAP"}) {
        auto proxy = fixture.Proxy<Coservicetarvo_Async>(QString::fromLatin1(format));
        proxy->Invoke_searchbyuser(1);
        // The wait succeeds, because a reply did arrive; that it is a web page comes out when it
        // is retrieved.
        ASSERT_TRUE(WaitForAnswer(*proxy));
        ttarvoopenfiles records;
        ttarvosays says;
        EXPECT_EQ(
            MessageOf<ETarvoServerCallReturnsHTML>([&] { proxy->Retrieve_searchbyuser(records, says); }),
            QStringLiteral("<p>blocked</html>"));
    }
}

TEST(ReplyInspection, ABinaryRecordHoldingAnHtmlEndTagIsRead)
{
    ServerFixture fixture;
    // A user may type such a tag into a comment. In a binary reply it is data and must come back
    // unchanged.
    const QByteArray kxf = "<kxf><comment>typed </HTML> here</comment></kxf>";
    fixture.Server.Script(QStringLiteral("getspirometryrecord"),
        FakeReply::Values(
            {"Result", "kxf", "messageforuser"}, {FakeValue::Bool(true), FakeValue::Bin(kxf), Says("")}));
    auto proxy = fixture.Proxy<Coservicetarvo_Async>(QStringLiteral("BIN"));
    proxy->Invoke_getspirometryrecord(3);
    ASSERT_TRUE(WaitForAnswer(*proxy));
    QByteArray answer;
    ttarvosays says;
    EXPECT_TRUE(proxy->Retrieve_getspirometryrecord(answer, says));
    EXPECT_EQ(answer, kxf);
}

TEST(ServerFaults, ArriveAsTheirExceptionsWithTheServersText)
{
    ServerFixture fixture;
    auto soap = fixture.Proxy<Coservicetarvo_Async>(QStringLiteral("SOAP"));
    auto binary = fixture.Proxy<Coservicetarvo_Async>(QStringLiteral("BIN"));
    ttarvoopenfiles records;
    ttarvosays says;

    // A fault code that names no known exception arrives as the general one, with the server's
    // text as its message.
    fixture.Server.Script(
        QStringLiteral("searchbycurrentuser"), FakeReply::Fault("SOAP-ENV:Server", "Disk full"));
    soap->Invoke_searchbycurrentuser();
    ASSERT_TRUE(WaitForAnswer(*soap));
    // A fault is still an answer, unlike the closed connection and the time-out tested below.
    EXPECT_TRUE(soap->AnswerReceived());
    EXPECT_EQ(MessageOf<EROException>([&] { soap->Retrieve_searchbycurrentuser(records, says); }),
        QStringLiteral("Disk full"));

    // Here the code is the name of an exception, and that type is raised in both formats. The
    // script still applies to the SOAP call further down.
    fixture.Server.Script(
        QStringLiteral("searchbycurrentuser"), FakeReply::Fault("EROSessionNotFound", "Session gone"));
    binary->Invoke_searchbycurrentuser();
    ASSERT_TRUE(WaitForAnswer(*binary));
    EXPECT_EQ(MessageOf<EROSessionNotFound>([&] { binary->Retrieve_searchbycurrentuser(records, says); }),
        QStringLiteral("Session gone"));
    soap->Invoke_searchbycurrentuser();
    ASSERT_TRUE(WaitForAnswer(*soap));
    EXPECT_EQ(MessageOf<EROSessionNotFound>([&] { soap->Retrieve_searchbycurrentuser(records, says); }),
        QStringLiteral("Session gone"));
}

TEST(NoReply, AClosedConnectionOrATimeOutIsNoReply)
{
    ServerFixture fixture;
    // A short time-out, so the reply that never comes does not hold up the test.
    fixture.Transport.ROChannel().SetTimeout(300);
    auto proxy = fixture.Proxy<Coservicetarvo_Async>(QStringLiteral("BIN"));
    ttarvoopenfiles records;
    ttarvosays says;
    for (const auto kind : {FakeReply::Kind::Close, FakeReply::Kind::Never}) {
        FakeReply reply;
        reply.kind = kind;
        fixture.Server.Script(QStringLiteral("searchbyuser"), reply);
        proxy->Invoke_searchbyuser(2);
        EXPECT_TRUE(proxy->Busy());
        // True means only that the call is over; whether anything came back is a separate
        // question, asked next.
        ASSERT_TRUE(WaitForAnswer(*proxy));
        EXPECT_FALSE(proxy->AnswerReceived());
        EXPECT_THROW(proxy->Retrieve_searchbyuser(records, says), ENoServerReply);
    }
    // Neither request is sent a second time.
    EXPECT_EQ(fixture.Server.BodiesReceived(), 2);
}

TEST(NoReply, AReplyLongerThanTheMostAllowedIsCutOffAndRaisedAsTooLarge)
{
    ServerFixture fixture;
    // The reply of 5000 bytes is five times this limit. It is not XML either, but the size is what
    // has to be reported.
    fixture.Transport.ROSOAPChannel().SetMaxReplySize(1000);
    fixture.Server.Script(
        QStringLiteral("searchbyuser"), FakeReply::Raw(200, QByteArray(5000, 'x'), "text/xml"));
    auto proxy = fixture.Proxy<Coservicetarvo_Async>(QStringLiteral("SOAP"));
    proxy->Invoke_searchbyuser(2);
    ASSERT_TRUE(WaitForAnswer(*proxy));
    ttarvoopenfiles records;
    ttarvosays says;
    EXPECT_EQ(MessageOf<EReplyTooLarge>([&] { proxy->Retrieve_searchbyuser(records, says); }),
        QStringLiteral("The reply is longer than 1000 bytes, more than Tarvo accepts"));
}

TEST(OneWay, LogoutIsSentAndItsReplyNeverRead)
{
    ServerFixture fixture;
    // Any call that read this reply would raise an exception, so a quiet end shows that it was
    // ignored.
    fixture.Server.Script(QStringLiteral("logout"), FakeReply::Raw(200, "<P>Blocked</HTML>"));
    auto proxy = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    proxy->Invoke_logout();
    ASSERT_TRUE(WaitForAnswer(*proxy));
    EXPECT_FALSE(proxy->AnswerReceived());
    // With no answer to look at, the server's own list is the proof that the request was sent.
    const auto requests = fixture.Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QStringLiteral("logout"));
    EXPECT_TRUE(requests[0].params.empty());
}
