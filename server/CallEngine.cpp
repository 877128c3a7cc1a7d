/*
 * Runs one server call from request to user message. callMessage creates a proxy through the
 * service object, lets the message processor send the request, and waits; AnswerReceived then has
 * the processor retrieve the reply, sorts failures into texts and help pages, and passes an
 * accepted reply on for processing. FWasCallSuccessful carries the outcome back to callMessage,
 * which shows a hint when it is false.
 */
#include "server/CallEngine.h"

#include "foundation/core/Finally.h"
#include "foundation/core/ServerConnectionMessage.h"
#include "foundation/core/TellUser.h"
#include "server/CallFailureHint.h"
#include "server/HelpPages.h"
#include "server/ServerExceptions.h"
#include "server/ServerWait.h"
#include "server/ServiceLoginProxy.h"
#include "server/ServiceTarvoProxy.h"

#include <QDebug>

#include <utility>

QString ServerForgotLoginMessage()
{
    return QStringLiteral(
        "The server has forgotten your login details. It autmatically does this after half an hour or so of "
        "inactivity as a security measure\r\n\r\nPlease log on (use \"File - Log on to the Tarvo Server\"), "
        "try "
        "again and then everything will be alright.");
}

QString ServerCallInterceptedMessage()
{
    // The text ends with a blank line because AnswerReceived appends the returned page directly to
    // it.
    return QStringLiteral("Tarvo thinks that communication with the Tarvo Server has been intercepted. This "
                          "is almost certainly a "
                          "firewall blocking access to the Tarvo Server. The HTML page returned is shown "
                          "below. This is likely to be "
                          "hard to read with funny \"<html>\" type stuff in. It is meant to be shown in your "
                          "web browser (internet "
                          "explorer or similar) where it would be easier to read. Tarvo doesn't show it in "
                          "your web browser as a "
                          "security measure in case it is malicious.\r\n\r\n");
}

bool TTarvoServerProcessMessage::processRequest(const IProcessUserMessagePtr&)
{
    // A processor that does not override this accepts the retrieved reply with no further work.
    return true;
}

void TTarvoServerProcessMessage::processFailedRequest(const IProcessUserMessagePtr&)
{ }

void TTarvoServerProcessMessage::freeRequestVariables()
{
    FUserMessage.reset();
}

std::shared_ptr<TServerAsyncProxy> TServiceTarvoProxy::createProxy(
    const std::shared_ptr<IMessageFormat>& format, const std::shared_ptr<THttpChannel>& channel)
{
    return Coservicetarvo_Async::Create(format, channel);
}

std::shared_ptr<TServerAsyncProxy> TServiceAuthenticationProxy::createProxy(
    const std::shared_ptr<IMessageFormat>& format, const std::shared_ptr<THttpChannel>& channel)
{
    return Coservicelogin_Async::Create(format, channel);
}

TTarvoServerAsyncCall::TTarvoServerAsyncCall(IProcessUserMessagePtr usermessageprocessor,
    std::shared_ptr<IMessageFormat> messageformat, std::shared_ptr<THttpChannel> messagechannel,
    std::shared_ptr<ITarvoServerProcessMessage> messageprocessor,
    std::shared_ptr<ITarvoServerCreateProxy> MessageService)
    : FMessageFormat(std::move(messageformat))
    , FMessageChannel(std::move(messagechannel))
    , FMessageProcessor(std::move(messageprocessor))
    , FUserMessageProcessor(std::move(usermessageprocessor))
    , FMessageService(std::move(MessageService))
{ }

TTarvoServerAsyncCall::~TTarvoServerAsyncCall() = default;

void TTarvoServerAsyncCall::callMessage(QWidget* parentform)
{
    FWasCallSuccessful = false;
    // Runs on every way out of callMessage, so a request that was never sent and one that failed
    // with an exception lead to the hint as well. It must be set up after the flag is cleared, and
    // reads the flag only on leaving.
    const TFinally hint([this] {
        if (!FWasCallSuccessful)
            ShowCallFailureHint(FMessageProcessor->failureCaption());
    });
    try {
        proxy = FMessageService->createProxy(FMessageFormat, FMessageChannel);
        // False means the processor declined to send: the proxy is dropped without waiting, and no
        // message is shown from here.
        if (!FMessageProcessor->invokeRequest(FUserMessageProcessor, *proxy)) {
            proxy.reset();
            return;
        }
        WaitForServerAnswer(
            true, proxy, parentform, [this](TServerAsyncProxy* answered) { AnswerReceived(answered); });
    } catch (const std::exception& error) {
        // The proxy is released before the user is told, so this object holds no half-started
        // exchange while the message is handled.
        proxy.reset();
        TellUser(FUserMessageProcessor.get(), FMessageProcessor->failureCaption(),
            QStringLiteral("Unexpected Error: ") + QString::fromUtf8(error.what()),
            FMessageProcessor->failureUrlSendRequest());
    }
}

void TTarvoServerAsyncCall::AnswerReceived(TServerAsyncProxy* answered)
{
    FSuccessMessageProcessed = false;
    FWasCallSuccessful = false;
    // Delayed until the function ends because getUserMessage is still asked after processing,
    // while the default clean-up discards FUserMessage.
    const TFinally free([this] { FMessageProcessor->freeRequestVariables(); });

    bool failed = false;
    QString text;
    QString url;
    // An exchange the program ended itself says why; any other says it could not
    // communicate (the box then offers the connection checker), its reason logged.
    const auto noReply = [&](bool endedByTarvo, const QString& reason) {
        failed = true;
        url = QString::fromLatin1(HelpPageConnectionProblems);
        if (endedByTarvo) {
            text = reason;
            return;
        }
        text = CannotCommunicateWithServerMessage();
        qWarning().noquote() << "No reply from the Tarvo Server:" << reason;
    };
    // A null argument means there is no answer to retrieve. If the proxy has finished, it can say
    // why; if it is still busy or already gone, only the general reason is left.
    if (!answered) {
        if (proxy && !proxy->Busy())
            noReply(proxy->EndedByTarvo(), proxy->NoReplyReason());
        else
            noReply(false, QStringLiteral("No reply has been received"));
    } else {
        try {
            // False is not an error but a reply the processor did not accept; it is reported
            // further down with the processor's own message. The exceptions below are failures of
            // the call itself.
            FWasCallSuccessful = FMessageProcessor->retrieveRequest(*answered);
        } catch (const EROSessionNotFound&) {
            failed = true;
            text = ServerForgotLoginMessage();
            url = QString::fromLatin1(HelpPageLostLogOn);
        } catch (const ETarvoServerCallReturnsHTML& error) {
            failed = true;
            text = ServerCallInterceptedMessage() + error.Message();
        } catch (const ETarvoEndedExchange& error) {
            noReply(true, error.Message());
        } catch (const ENoServerReply& error) {
            noReply(false, error.Message());
        } catch (const std::exception& error) {
            // Last, so that it takes only what the handlers above do not name. This is the one
            // failure whose help page the processor chooses.
            failed = true;
            text = QStringLiteral("Unexpected Error: ") + QString::fromUtf8(error.what());
            url = FMessageProcessor->failureUrlReceiveRequest();
        }
    }
    // Comes after the last use of the proxy's reason. From here on the answered pointer must not
    // be used, since this may have released its object.
    proxy.reset();

    const auto report = [this](const QString& caption, const QString& messagetext, const QString& link) {
        TellUser(FUserMessageProcessor.get(), caption, messagetext, link);
    };
    if (failed) {
        FWasCallSuccessful = false;
        report(FMessageProcessor->failureCaption(), text, url);
        FMessageProcessor->processFailedRequest(FUserMessageProcessor);
        return;
    }
    // Takes the retrieval's outcome and clears the flag in one step, so that the call counts as
    // failed if processRequest throws.
    const bool accepted = std::exchange(FWasCallSuccessful, false);
    if (accepted) {
        FWasCallSuccessful = FMessageProcessor->processRequest(FUserMessageProcessor);
    } else {
        const ttarvosays says = FMessageProcessor->getUserMessage().value_or(ttarvosays{});
        report(FMessageProcessor->failureCaption(), says.text, says.url);
        FMessageProcessor->processFailedRequest(FUserMessageProcessor);
    }
    if (FWasCallSuccessful) {
        // Asked only after processRequest, so a message set during processing is included. Without
        // any text nothing is shown and FSuccessMessageProcessed stays false, though the call
        // still counts as successful.
        const ttarvosays after = FMessageProcessor->getUserMessage().value_or(ttarvosays{});
        FSuccessMessageProcessed = !after.text.isEmpty();
        if (FSuccessMessageProcessed)
            report(FMessageProcessor->successCaption(), after.text, after.url);
    }
}
