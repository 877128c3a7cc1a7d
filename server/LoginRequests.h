#pragma once

#include "server/CallEngine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The requests of "servicelogin": logging on and asking whether the server
// responds. Both have no help pages.

// Logs on with an e-mail address and a password. The password travels only as
// its proof (LoginPasswordProof); the request forgets it once the call is
// over. Reading the reply logs the user off first, and only an accepted
// log-on sets CurrentLoginInfo (LoginState.h).
class TCallLoginBase : public TTarvoServerProcessMessage
{
public:
    TCallLoginBase(const QString& email, const QString& password, int32_t clientversion);

    // Refuses to send, under "Could not log in", when the log-on pass phrase
    // ("LoginPassPhrase" in the secret store) is missing ("not set up"), or
    // when the secret store cannot be reached or unlocked (saying so, with
    // the store's reason).
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    void freeRequestVariables() override;
    QString failureUrlSendRequest() const override { return {}; }
    QString failureUrlReceiveRequest() const override { return {}; }
    QString failureCaption() const override { return QStringLiteral("Could not log in"); }
    QString successCaption() const override { return QStringLiteral("Log in successfull"); }

protected:
    QString FUserEmail;
    QString FPassword;
    int32_t FClientVersion;
};

// The log-on of the dialog: remembers the e-mail address in the program
// options before it sends.
class TCallLogin : public TCallLoginBase
{
public:
    using TCallLoginBase::TCallLoginBase;

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
};

// Asks "responding": the server's answer becomes the message text, and the
// call succeeds whatever the text.
class TCallCheckServerOnline : public TTarvoServerProcessMessage
{
public:
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    QString failureUrlSendRequest() const override { return {}; }
    QString failureUrlReceiveRequest() const override { return {}; }
    QString failureCaption() const override
    {
        return QStringLiteral("Could not verify that the Tarvo Server is working");
    }
    QString successCaption() const override { return QStringLiteral("Tarvo Server Online"); }
};

// The name of the log-on pass phrase in the secret store.
inline constexpr const char* LoginPassPhraseSecret = "LoginPassPhrase";

// The text of the password proof before encryption: the MD5 digest of the
// password's UTF-16 little-endian bytes, as 16 upper-case hexadecimal pairs
// joined by "-" (47 characters).
QString LoginPasswordDigestText(const QString& password);
// The proof sent with the log-on: that text's bytes encrypted under the pass
// phrase's Windows-1252 bytes (a fresh salt and IV each time).
QByteArray LoginPasswordProof(const QString& password, const QString& passPhrase);
