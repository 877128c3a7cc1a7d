/*
 * Checks that a call over TLS is held back while the server's certificate is not acceptable, and
 * goes through once it is. Certificates are made on the spot by openssl, served by the fake record
 * server, and trusted by changing the process's default TLS configuration. As that configuration
 * is shared by the whole process, a test saves it before changing it and has it restored at the
 * end. The order of trusting and connecting matters, because trust is fixed at the first
 * connection to a host.
 */
#include "ServerFixture.h"

#include "server/CallEngine.h"
#include "server/LoginRequests.h"
#include "server/ServerExceptions.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// A self-signed certificate for the host (127.0.0.1 unless named), made by the openssl command.
std::optional<FakeTlsFiles> MakeCertificate(
    const TempFolder& folder, const QString& host = QStringLiteral("127.0.0.1"))
{
    const QString altName = (host.front().isDigit() ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + host;
    FakeTlsFiles files{folder.File(QStringLiteral("cert.pem")), folder.File(QStringLiteral("key.pem"))};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), files.privateKey,
            QStringLiteral("-out"), files.certificate, QStringLiteral("-days"), QStringLiteral("2"),
            QStringLiteral("-subj"), QStringLiteral("/CN=") + host, QStringLiteral("-addext"),
            QStringLiteral("subjectAltName=") + altName});
    // An openssl that cannot be started, runs longer than 60 seconds, crashes or reports an error
    // ends in nullopt alike, and the callers turn that into a test failure.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0)
        return std::nullopt;
    return files;
}

// Restores the process's default TLS configuration at the end of the scope.
class ScopedDefaultSslConfiguration
{
public:
    // Takes its copy when it is built, so it must be created before Trust is called; otherwise it
    // would restore the changed configuration.
    ScopedDefaultSslConfiguration()
        : FPrevious(QSslConfiguration::defaultConfiguration())
    { }
    ~ScopedDefaultSslConfiguration() { QSslConfiguration::setDefaultConfiguration(FPrevious); }

private:
    QSslConfiguration FPrevious;
};

// Trusts the certificate in the process's default TLS configuration.
void Trust(const FakeTlsFiles& files)
{
    QFile pem(files.certificate);
    // ASSERT_TRUE returns from this helper, not from the calling test, which is also why the
    // function has to return void.
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    // Starts from the current default so that authorities already trusted remain. This is a copy,
    // and the addition takes effect when it is set as the default again.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(QSslCertificate(pem.readAll()));
    QSslConfiguration::setDefaultConfiguration(trusting);
}

// A certificate the program refuses: the message of the call names its fault
// for the person who looks after Tarvo, and nothing reaches the server.
struct TRefusedCertificateCase
{
    // Becomes the last part of the test's name, where GoogleTest allows letters, digits and
    // underscores.
    const char* name;
    const char* host;
    bool trusted;
    // The reason as worded by Qt's own TLS errors; it is expected word for word inside the longer
    // message.
    const char* fault;
};

class RefusedCertificate : public ::testing::TestWithParam<TRefusedCertificateCase>
{ };

} // namespace

TEST_P(RefusedCertificate, TheCallSaysWhatIsWrongWithIt)
{
    REQUIRE_CHILD_PROCESSES();
    const TRefusedCertificateCase& c = GetParam();
    TempFolder folder;
    const auto files = MakeCertificate(folder, QString::fromLatin1(c.host));
    ASSERT_TRUE(files.has_value()) << "openssl could not make the test certificate";
    ScopedDefaultSslConfiguration restore;
    // Has to come before the fixture and its first connection. With the issuer trusted, the wrong
    // host name is the one fault left to report.
    if (c.trusted)
        Trust(*files);
    ServerFixture fixture(files);
    // A good answer is ready, so the call cannot fail for want of a scripted reply.
    fixture.Server.Script(
        QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi("secure")}));
    TRecordingUserMessages messages;
    // The fixture has already applied its address, so the locator returns a real pair here and not
    // null.
    TTarvoServerAsyncCall call(BorrowUserMessageProcessor(messages),
        TTarvoServerServiceLocator::MessageFormat(), TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallCheckServerOnline>(), std::make_shared<TServiceAuthenticationProxy>());
    call.callMessage(nullptr);

    EXPECT_FALSE(call.WasCallSuccessfull());
    // The message claims that nothing has been sent; this checks the claim from the server's side.
    EXPECT_EQ(fixture.Server.BodiesReceived(), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(
        messages.Messages()[0].caption, QStringLiteral("Could not verify that the Tarvo Server is working"));
    EXPECT_EQ(messages.Messages()[0].messagetext,
        QStringLiteral(
            "Tarvo refused the connection to the Tarvo Server because it cannot trust the server's "
            "certificate: ")
            + QString::fromLatin1(c.fault)
            + QStringLiteral(
                ".\r\n\r\nNothing has been sent. Please tell the person who looks after Tarvo: the "
                "address under Edit > Options, tab \"Internet\", must name the host the certificate "
                "is issued for, and the certificate must be current and issued by an authority this "
                "computer trusts."));
}

// The first certificate names the right host but is not trusted. The second is trusted but issued
// for records.example.org, while the server is reached at 127.0.0.1.
INSTANTIATE_TEST_SUITE_P(Faults, RefusedCertificate,
    ::testing::Values(TRefusedCertificateCase{"UntrustedIssuer", "127.0.0.1", false,
                          "The certificate is self-signed, and untrusted"},
        TRefusedCertificateCase{"AnotherHostsCertificate", "records.example.org", true,
            "The host name did not match any of the valid hosts for this certificate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tls, AnUntrustedCertificateGetsNoRequestUntilTheCertificateIsTrusted)
{
    REQUIRE_CHILD_PROCESSES();
    TempFolder folder;
    const auto files = MakeCertificate(folder);
    ASSERT_TRUE(files.has_value()) << "openssl could not make the test certificate";
    ScopedDefaultSslConfiguration restore;
    ServerFixture fixture(files);
    // No box means the https address was accepted, so the failure below comes from the connection
    // and not from a refused address.
    ASSERT_TRUE(fixture.Boxes.isEmpty());
    ASSERT_TRUE(fixture.Transport.ROChannel().TargetUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
    fixture.Server.Script(
        QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi("secure")}));

    auto refused = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    refused->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*refused));
    EXPECT_FALSE(refused->AnswerReceived());
    // Retrieving after a request that got no answer must throw, not return an empty text that
    // could pass for a reply.
    EXPECT_THROW(refused->Retrieve_responding(), ENoServerReply);
    EXPECT_EQ(fixture.Server.BodiesReceived(), 0);

    Trust(*files);

    // A new transport: the network layer keeps the trust of its first connection to a host.
    TServerTransport trusted;
    // Applying the address makes the locator hand out this transport's pair. The fixture's Proxy
    // asks the locator, so the next proxy uses the new transport and not the fixture's own.
    trusted.setInternetWebServiceUrl(fixture.Server.BaseUrl() + QStringLiteral("/bin"));
    auto accepted = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    accepted->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*accepted));
    ASSERT_TRUE(accepted->AnswerReceived());
    EXPECT_EQ(accepted->Retrieve_responding(), QStringLiteral("secure"));
    // The count covers both calls, so a total of 1 shows again that the refused one delivered
    // nothing.
    EXPECT_EQ(fixture.Server.BodiesReceived(), 1);
}
