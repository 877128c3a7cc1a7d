/*
 * Runs the asynchronous service proxies against a scripted fake record server and checks both ends
 * of the exchange: the values a Retrieve call hands back, and the request as the server recorded
 * it. A test scripts the reply to an operation, invokes it, waits for the answer, and then
 * retrieves it or looks at the request. The parameterized tests run in binary and in SOAP and
 * branch where the two put different bytes on the wire. Those after them cover the SOAP login
 * request and the client identity that requests carry.
 */
#include "ServerFixture.h"

#include "server/ServerExceptions.h"

// 3 March 2025 14:30:15: 45719 days after 30 December 1899, and 52215 of 86400 seconds.
constexpr double March3At143015 = 45719.0 + 52215.0 / 86400.0;

// GoogleTest builds a new object for each test and format, so the recorded requests of a test
// start at index 0.
class RoundTrip : public ::testing::TestWithParam<const char*>
{
protected:
    QString Format() const { return QString::fromLatin1(GetParam()); }
    bool Binary() const { return Format() == QLatin1String("BIN"); }

    ServerFixture Fixture;
};

// The records mix a negative id, whole days and fractions of a day: 1.5 is noon on 31 December
// 1899, and 45000.25 is six in the morning.
TEST_P(RoundTrip, SearchAnswersThreeRecordsWithTheirDatesAndTheServersMessage)
{
    // The fake server sends texts as they are written: 8-bit in binary, UTF-8 in SOAP.
    Fixture.Server.Script(QStringLiteral("searchbyuser"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Array({OpenFile(11, March3At143015, 45730.0), OpenFile(-12, 45000.25, 45001.75),
                    OpenFile(13, 1.5, 2.5)}),
                Says(Binary() ? "Zo\xEB" : "Zo\xC3\xAB", "http://example.invalid/a")}));
    auto proxy = Fixture.Proxy<Coservicetarvo_Async>(Format());
    proxy->Invoke_searchbyuser(7);
    ASSERT_TRUE(WaitForAnswer(*proxy));
    ASSERT_TRUE(proxy->AnswerReceived());

    ttarvoopenfiles records;
    ttarvosays says;
    EXPECT_TRUE(proxy->Retrieve_searchbyuser(records, says));
    ASSERT_EQ(records.Count(), 3);
    EXPECT_EQ(records.Items(0), (ttarvoopenfile{11, March3At143015, 45730.0}));
    EXPECT_EQ(records.Items(1), (ttarvoopenfile{-12, 45000.25, 45001.75}));
    EXPECT_EQ(records.Items(2), (ttarvoopenfile{13, 1.5, 2.5}));
    EXPECT_EQ(says.text, QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(says.url, QStringLiteral("http://example.invalid/a"));

    const auto requests = Fixture.Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].error, QString());
    EXPECT_EQ(requests[0].service, QStringLiteral("servicetarvo"));
    EXPECT_EQ(requests[0].method, QStringLiteral("searchbyuser"));
    EXPECT_EQ(requests[0].paramNames, std::vector<QString>{QStringLiteral("userid")});
    EXPECT_EQ(requests[0].path, Binary() ? QByteArray("/bin") : QByteArray("/SOAP"));
    // The id is read from a format created anew here, so formats of one kind have to share their
    // client id instead of each making one up.
    EXPECT_EQ(
        requests[0].clientId, TTarvoServerServiceLocator::factoryCreateMessageFormat(Format())->ClientID());
}

TEST_P(RoundTrip, BinariesNilAndLargeComeBackAsSent)
{
    // The bytes repeat every 251 places (i = 36 gives 252 % 251 = 1), so a lost or moved block of
    // a power-of-two size shows. The length is more than 16 bits can count.
    QByteArray large(70000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 251);
    auto proxy = Fixture.Proxy<Coservicetarvo_Async>(Format());
    for (const QByteArray& kxf : {QByteArray(), large}) {
        Fixture.Server.Script(QStringLiteral("getspirometryrecord"),
            FakeReply::Values(
                {"Result", "kxf", "messageforuser"}, {FakeValue::Bool(true), FakeValue::Bin(kxf), Says("")}));
        proxy->Invoke_getspirometryrecord(5);
        ASSERT_TRUE(WaitForAnswer(*proxy));
        // Filled beforehand, so that a Retrieve call that leaves the argument alone fails for the
        // nil value too.
        QByteArray answer("not read");
        ttarvosays says;
        EXPECT_TRUE(proxy->Retrieve_getspirometryrecord(answer, says));
        // QByteArray's == finds a null and an empty array equal, so nil is checked on its own.
        EXPECT_EQ(answer.isNull(), kxf.isNull());
        EXPECT_EQ(answer, kxf);
    }
}

TEST_P(RoundTrip, AuditDataSendsIntegerArraysAndReadsTheMessageBeforeTheData)
{
    // Result is false here, and the message and the data must still be read. The message comes
    // before the data, the reverse of getspirometryrecord, and Retrieve takes its arguments in
    // that order.
    Fixture.Server.Script(QStringLiteral("getAuditData"),
        FakeReply::Values({"Result", "messageforuser", "auditdata"},
            {FakeValue::Bool(false), Says("refused"), FakeValue::Bin("<audit/>")}));
    integers none;
    integers three;
    for (int32_t id : {4, -1, 2147483647})
        three.Add(id);
    auto proxy = Fixture.Proxy<Coservicetarvo_Async>(Format());
    proxy->Invoke_getAuditData(none, three);
    ASSERT_TRUE(WaitForAnswer(*proxy));
    ttarvosays says;
    QByteArray audit;
    EXPECT_FALSE(proxy->Retrieve_getAuditData(says, audit));
    EXPECT_EQ(says.text, QStringLiteral("refused"));
    EXPECT_EQ(audit, QByteArray("<audit/>"));

    const auto request = Fixture.Server.Requests().at(0);
    ASSERT_EQ(request.error, QString());
    EXPECT_EQ(request.paramNames,
        (std::vector<QString>{QStringLiteral("internetrecordids"), QStringLiteral("internetpatientids")}));
    // An empty array still travels as a named parameter, as the names above show; it just has no
    // items.
    EXPECT_EQ(request.Param(QStringLiteral("internetrecordids")).items.size(), 0u);
    const auto& sent = request.Param(QStringLiteral("internetpatientids")).items;
    ASSERT_EQ(sent.size(), 3u);
    if (Binary()) {
        EXPECT_EQ(sent[1].integer, -1);
        EXPECT_EQ(sent[2].integer, 2147483647);
    } else {
        EXPECT_EQ(sent[1].bytes, QByteArray("-1"));
        EXPECT_EQ(sent[2].bytes, QByteArray("2147483647"));
    }
}

// The text goes through the 8-bit code page in SOAP as well: UTF-8 could carry the ideogram, yet
// it arrives as a question mark in both formats. The e with diaeresis is the byte EB in binary and
// C3 AB in SOAP.
TEST_P(RoundTrip, AnAnsiStringTravelsThroughTheEightBitCodePage)
{
    Fixture.Server.Script(QStringLiteral("searchbyagent"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Array({}), Says("")}));
    auto proxy = Fixture.Proxy<Coservicetarvo_Async>(Format());
    proxy->Invoke_searchbyagent(QStringLiteral("Zo\u00EB \u20AC \u4E2D"));
    ASSERT_TRUE(WaitForAnswer(*proxy));
    const auto request = Fixture.Server.Requests().at(0);
    // The euro sign has a byte (0x80); the ideogram has none and goes as "?".
    EXPECT_EQ(request.Param(QStringLiteral("agent")).bytes,
        Binary() ? QByteArray("Zo\xEB \x80 ?") : QByteArray("Zo\xC3\xAB \xE2\x82\xAC ?"));
}

TEST_P(RoundTrip, ProgressAndTheEndOfTheRequestAreReported)
{
    Fixture.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
        FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
            {FakeValue::Bool(true), Says("ok"), FakeValue::Int(8), FakeValue::Int(9)}));
    auto proxy = Fixture.Proxy<Coservicetarvo_Async>(Format());
    qint64 mostSent = 0;
    int ends = 0;
    // The largest count sent is kept, so the order of the reports does not matter.
    proxy->SetOnProgress([&](bool sending, qint64 done, qint64) {
        if (sending)
            mostSent = std::max(mostSent, done);
    });
    proxy->SetOnAnswerReceived([&] { ++ends; });
    proxy->Invoke_SaveSerialSpirometryRecordUnEncrypted(QByteArray(70000, 'k'));
    ASSERT_TRUE(WaitForAnswer(*proxy));
    EXPECT_EQ(ends, 1);
    // The body holds the 70000 bytes, as base64 (93336 characters) in SOAP.
    EXPECT_GT(mostSent, 70000);
    ttarvosays says;
    int32_t recordid = 0;
    int32_t patientid = 0;
    // The two ids differ, so out parameters read in the wrong order would show.
    EXPECT_TRUE(proxy->Retrieve_SaveSerialSpirometryRecordUnEncrypted(says, recordid, patientid));
    EXPECT_EQ(recordid, 8);
    EXPECT_EQ(patientid, 9);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip, ::testing::Values("BIN", "SOAP"));

TEST(SoapRequest, LoginCarriesTheIdentityHeaderAndTheParametersInOrder)
{
    ServerFixture fixture;
    // The server answers with a fault. Waiting still succeeds, and the fault is raised as an
    // exception of the type it names when the answer is retrieved.
    fixture.Server.Script(QStringLiteral("login"), FakeReply::Fault("enotauthenticated", "who?"));
    auto proxy = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("soap"));
    // The password is raw bytes, 01 FF 70 77, and goes as base64: the first three make Af9w, the
    // last one dw==.
    proxy->Invoke_login(QStringLiteral("a@b.example"), QByteArray("\x01\xFFpw", 4), 300);
    ASSERT_TRUE(WaitForAnswer(*proxy));
    ttarvologininfo info;
    EXPECT_EQ(MessageOf<enotauthenticated>([&] { proxy->Retrieve_login(info); }), QStringLiteral("who?"));

    const auto request = fixture.Server.Requests().at(0);
    ASSERT_EQ(request.error, QString());
    EXPECT_EQ(request.clientId, TTarvoServerServiceLocator::MessageFormatSOAP()->ClientID());
    // Two null ids would pass the comparison above.
    EXPECT_FALSE(request.clientId.isNull());
    EXPECT_EQ(request.service, QStringLiteral("servicelogin"));
    EXPECT_EQ(request.paramNames,
        (std::vector<QString>{
            QStringLiteral("email"), QStringLiteral("password"), QStringLiteral("tarvoversion")}));
    EXPECT_EQ(request.Param(QStringLiteral("password")).bytes, QByteArray("Af9wdw=="));
    EXPECT_EQ(request.Param(QStringLiteral("tarvoversion")).bytes, QByteArray("300"));
    EXPECT_EQ(request.soapAction, QByteArray("\"urn:tarvo-servicelogin#login\""));
    EXPECT_TRUE(request.contentType.startsWith("text/xml"));
}

TEST(Identity, ASoapReplyIdentityIsCarriedOnWhileTheBinaryFormatKeepsItsOwn)
{
    ServerFixture fixture;
    const QUuid given(QStringLiteral("{0badc0de-1234-5678-9abc-def012345678}"));
    FakeReply reply = FakeReply::Values({"Result"}, {FakeValue::Ansi("up")});
    reply.identity = given;
    fixture.Server.Script(QStringLiteral("responding"), reply);
    // Taken before any exchange, to compare with what the binary request sends after SOAP has been
    // given another identity.
    const QUuid binaryIdentity = TTarvoServerServiceLocator::MessageFormatBin()->ClientID();

    auto soap = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("SOAP"));
    soap->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*soap));
    EXPECT_EQ(soap->Retrieve_responding(), QStringLiteral("up"));
    // The same proxy calls again under the same script. This request is the first that can carry
    // the identity from the reply.
    soap->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*soap));

    fixture.Server.Script(
        QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi("up")}));
    auto binary = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    binary->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*binary));

    const auto requests = fixture.Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first request left before the reply that gave the identity.
    EXPECT_NE(requests[0].clientId, given);
    EXPECT_EQ(requests[1].clientId, given);
    EXPECT_EQ(requests[2].clientId, binaryIdentity);
    EXPECT_NE(binaryIdentity, given);
}
