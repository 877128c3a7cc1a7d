#include "ServerFixture.h"

#include "server/ServerExceptions.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// A self-signed certificate for 127.0.0.1, made by the openssl command.
std::optional<FakeTlsFiles> MakeCertificate(const TempFolder& folder)
{
    FakeTlsFiles files{folder.File(QStringLiteral("cert.pem")), folder.File(QStringLiteral("key.pem"))};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), files.privateKey,
            QStringLiteral("-out"), files.certificate, QStringLiteral("-days"), QStringLiteral("2"),
            QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
            QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0)
        return std::nullopt;
    return files;
}

// Restores the process's default TLS configuration at the end of the scope.
class ScopedDefaultSslConfiguration
{
public:
    ScopedDefaultSslConfiguration()
        : FPrevious(QSslConfiguration::defaultConfiguration())
    { }
    ~ScopedDefaultSslConfiguration() { QSslConfiguration::setDefaultConfiguration(FPrevious); }

private:
    QSslConfiguration FPrevious;
};

} // namespace

TEST(Tls, AnUntrustedCertificateGetsNoRequestUntilTheCertificateIsTrusted)
{
    REQUIRE_CHILD_PROCESSES();
    TempFolder folder;
    const auto files = MakeCertificate(folder);
    ASSERT_TRUE(files.has_value()) << "openssl could not make the test certificate";
    ScopedDefaultSslConfiguration restore;
    ServerFixture fixture(files);
    ASSERT_TRUE(fixture.Boxes.isEmpty());
    ASSERT_TRUE(fixture.Transport.ROChannel().TargetUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
    fixture.Server.Script(
        QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi("secure")}));

    auto refused = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    refused->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*refused));
    EXPECT_FALSE(refused->AnswerReceived());
    EXPECT_THROW(refused->Retrieve_responding(), ENoServerReply);
    EXPECT_EQ(fixture.Server.BodiesReceived(), 0);

    QFile pem(files->certificate);
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(QSslCertificate(pem.readAll()));
    QSslConfiguration::setDefaultConfiguration(trusting);

    // A new transport: the network layer keeps the trust of its first connection to a host.
    TServerTransport trusted;
    trusted.setInternetWebServiceUrl(fixture.Server.BaseUrl() + QStringLiteral("/bin"));
    auto accepted = fixture.Proxy<Coservicelogin_Async>(QStringLiteral("BIN"));
    accepted->Invoke_responding();
    ASSERT_TRUE(WaitForAnswer(*accepted));
    ASSERT_TRUE(accepted->AnswerReceived());
    EXPECT_EQ(accepted->Retrieve_responding(), QStringLiteral("secure"));
    EXPECT_EQ(fixture.Server.BodiesReceived(), 1);
}
