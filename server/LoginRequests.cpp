/*
 * Sends the log-on and the "responding" question to the log-on service and reads their replies. A
 * log-on runs in three steps: invokeRequest fetches the pass phrase and sends the password's
 * proof, retrieveRequest turns the reply into a user message and the shared log-on state, and
 * freeRequestVariables drops the password. The pass phrase is read from the secret store for each
 * log-on and not kept in the request.
 */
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

namespace {

const QString PassPhraseNotSetUp =
    QStringLiteral("The log-on pass phrase of the Tarvo Server is not set up on this computer. Please ask "
                   "the person who looks "
                   "after Tarvo to store it as the secret \"LoginPassPhrase\".");

const QString SecretServiceUnavailable =
    QStringLiteral("The desktop's secret service, which keeps the log-on pass phrase of the Tarvo Server, "
                   "could not be reached or unlocked. Please make sure that it is running and unlocked, "
                   "then log on again. The reason given: ");

// The requests receive the proxy by its base type; one of another service raises here instead of
// being used wrongly.
Tservicelogin_AsyncProxy& LoginProxy(TServerAsyncProxy& proxy)
{
    auto* login = dynamic_cast<Tservicelogin_AsyncProxy*>(&proxy);
    if (!login)
        throw Exception(QStringLiteral("The proxy given is not one of the log-on service"));
    return *login;
}

// The pass phrase; none, once the user has been told why under the caption,
// when the secret store has none or cannot be reached or unlocked.
std::optional<QString> LoginPassPhrase(IProcessUserMessage* sink, const QString& caption)
{
    std::optional<QString> passPhrase;
    try {
        // Only the store's own error is turned into a message; other exceptions pass on to the
        // caller.
        passPhrase = ReadSecret(QString::fromLatin1(LoginPassPhraseSecret));
    } catch (const ESecretStoreError& error) {
        TellUser(sink, caption, SecretServiceUnavailable + error.Message());
        return std::nullopt;
    }
    if (!passPhrase || passPhrase->isEmpty()) {
        TellUser(sink, caption, PassPhraseNotSetUp);
        return std::nullopt;
    }
    return passPhrase;
}

} // namespace

QString LoginPasswordDigestText(const QString& password)
{
    QByteArray bytes;
    bytes.reserve(password.size() * 2);
    // Low byte first, whatever the byte order of the machine: "A" (U+0041) gives the bytes 41 00.
    // Another order would change the digest and so the proof.
    for (const QChar unit : password) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    return BytesToHex(digest, -1, 0);
}

QByteArray LoginPasswordProof(const QString& password, const QString& passPhrase)
{
    // The digest text holds only hexadecimal digits and hyphens, so toLatin1 loses nothing.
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
    const std::optional<QString> passPhrase = LoginPassPhrase(UserMessageProcessor.get(), failureCaption());
    if (!passPhrase) {
        // Nothing will be sent, so the password is dropped here already.
        FPassword.clear();
        return false;
    }
    login.Invoke_login(FUserEmail, LoginPasswordProof(FPassword, *passPhrase), FClientVersion);
    return true;
}

bool TCallLoginBase::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    // The message and the log-on state are cleared before the reply is read, so if reading raises,
    // the user is logged off and no old message remains.
    FUserMessage = ttarvosays{};
    CurrentLoginInfo().reset();
    ttarvologininfo info;
    const bool result = LoginProxy(returnedproxy).Retrieve_login(info);
    // Text and link are taken over for a refused log-on too, since they can tell the user why.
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
    // Stored before the base class looks for the pass phrase, so the address is remembered even
    // when nothing is sent.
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
