#include "server/LoginRequests.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/VaskEncryption.h"
#include "server/LoginState.h"
#include "server/ServiceLoginProxy.h"
#include "session/ProgramOptions.h"

#include <QCryptographicHash>
#include <QDebug>

namespace {

const QString PassPhraseNotSetUp =
    QStringLiteral("The log-on pass phrase of the Tarvo Server is not set up on this computer. Please ask "
                   "the person who looks "
                   "after Tarvo to store it as the secret \"LoginPassPhrase\".");

Tservicelogin_AsyncProxy& LoginProxy(TServerAsyncProxy& proxy)
{
    auto* login = dynamic_cast<Tservicelogin_AsyncProxy*>(&proxy);
    if (!login)
        throw Exception(QStringLiteral("The proxy given is not one of the log-on service"));
    return *login;
}

// The pass phrase, or none when the secret store has none or does not answer.
std::optional<QString> LoginPassPhrase()
{
    try {
        return ReadSecret(QString::fromLatin1(LoginPassPhraseSecret));
    } catch (const ESecretStoreError& error) {
        qWarning().noquote() << error.Message();
        return std::nullopt;
    }
}

} // namespace

QString LoginPasswordDigestText(const QString& password)
{
    QByteArray bytes;
    bytes.reserve(password.size() * 2);
    for (const QChar unit : password) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    return BytesToHex(digest, -1, 0);
}

QByteArray LoginPasswordProof(const QString& password, const QString& passPhrase)
{
    return EncryptBytesWithPassPhrase(LoginPasswordDigestText(password).toLatin1(), StringToAnsi(passPhrase));
}

TCallLoginBase::TCallLoginBase(const QString& email, const QString& password, int32_t clientversion)
    : FUserEmail(email)
    , FPassword(password)
    , FClientVersion(clientversion)
{ }

bool TCallLoginBase::invokeRequest(
    const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy)
{
    auto& login = LoginProxy(proxy);
    const std::optional<QString> passPhrase = LoginPassPhrase();
    if (!passPhrase || passPhrase->isEmpty()) {
        FPassword.clear();
        TellUser(UserMessageProcessor.get(), failureCaption(), PassPhraseNotSetUp);
        return false;
    }
    login.Invoke_login(FUserEmail, LoginPasswordProof(FPassword, *passPhrase), FClientVersion);
    return true;
}

bool TCallLoginBase::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    FUserMessage = ttarvosays{};
    CurrentLoginInfo().reset();
    ttarvologininfo info;
    const bool result = LoginProxy(returnedproxy).Retrieve_login(info);
    FUserMessage->text = info.messageforuser;
    FUserMessage->url = info.urlforuser;
    if (result)
        CurrentLoginInfo() = info;
    return result;
}

void TCallLoginBase::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    FPassword.clear();
}

bool TCallLogin::invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy)
{
    ProgramOptions().UserEmail = FUserEmail;
    return TCallLoginBase::invokeRequest(UserMessageProcessor, proxy);
}

bool TCallCheckServerOnline::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    LoginProxy(proxy).Invoke_responding();
    return true;
}

bool TCallCheckServerOnline::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    FUserMessage = ttarvosays{};
    FUserMessage->text = LoginProxy(returnedproxy).Retrieve_responding();
    return true;
}
