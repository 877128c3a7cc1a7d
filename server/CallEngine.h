#pragma once

#include "foundation/core/UserMessageProcessor.h"
#include "server/ServerTypes.h"

#include <QString>

#include <memory>
#include <optional>

class IMessageFormat;
class QWidget;
class THttpChannel;
class TServerAsyncProxy;

// One request to the record server: it sends its operation, reads the reply
// and applies it, and names the captions and help links of its messages. The
// call engine (TTarvoServerAsyncCall) drives it; requests are shared, and a
// request serves one call.
class ITarvoServerProcessMessage
{
public:
    virtual ~ITarvoServerProcessMessage() = default;

    // Sends the operation through the proxy; answers false, after reporting its
    // own reason to UserMessageProcessor, when it refuses to send.
    virtual bool invokeRequest(
        const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) = 0;
    // Reads the reply: keeps the outs and the server's message, answers "Result".
    virtual bool retrieveRequest(TServerAsyncProxy& returnedproxy) = 0;
    // Applies a successful reply; answers whether the whole call counts as successful.
    virtual bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) = 0;
    // Runs after every failure of a sent request.
    virtual void processFailedRequest(const IProcessUserMessagePtr& UserMessageProcessor) = 0;
    // Releases what the reply left behind.
    virtual void freeRequestVariables() = 0;
    virtual QString failureUrlSendRequest() const = 0;
    virtual QString failureUrlReceiveRequest() const = 0;
    virtual QString failureCaption() const = 0;
    virtual QString successCaption() const = 0;
    // The server's message of the last reply, or none.
    virtual const std::optional<ttarvosays>& getUserMessage() const = 0;
};

// The base of every request: keeps the server's message; nothing to do after
// a failure; a successful reply counts as success.
class TTarvoServerProcessMessage : public ITarvoServerProcessMessage
{
public:
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void processFailedRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    const std::optional<ttarvosays>& getUserMessage() const override { return FUserMessage; }

protected:
    // An empty message for a reply to fill, kept as the server's message.
    ttarvosays& NewUserMessage()
    {
        FUserMessage = ttarvosays{};
        return *FUserMessage;
    }

    std::optional<ttarvosays> FUserMessage;
};

// Makes the asynchronous proxy of one service over a format and a channel.
class ITarvoServerCreateProxy
{
public:
    virtual ~ITarvoServerCreateProxy() = default;
    virtual std::shared_ptr<TServerAsyncProxy> createProxy(
        const std::shared_ptr<IMessageFormat>& format, const std::shared_ptr<THttpChannel>& channel) = 0;
};

// The proxies of "servicetarvo" (every record request) and "servicelogin"
// (the log-on and the online check).
class TServiceTarvoProxy : public ITarvoServerCreateProxy
{
public:
    std::shared_ptr<TServerAsyncProxy> createProxy(
        const std::shared_ptr<IMessageFormat>& format, const std::shared_ptr<THttpChannel>& channel) override;
};

class TServiceAuthenticationProxy : public ITarvoServerCreateProxy
{
public:
    std::shared_ptr<TServerAsyncProxy> createProxy(
        const std::shared_ptr<IMessageFormat>& format, const std::shared_ptr<THttpChannel>& channel) override;
};

// One call to the record server on the main thread: the request sends, the
// user waits in the wait window (ServerWait.h) while the exchange runs, and the
// request reads and applies the reply. Every failure becomes one message to
// the sink under the request's failure caption:
//
//   the request refuses to send        its own message only; nothing more runs
//   error making the proxy or sending  "Unexpected Error: " + message, failureUrlSendRequest
//   no reply (refused, time-out...)    the cannot-communicate text, the connection-problems page
//                                      (the network layer's reason is logged)
//   the program ended the exchange or  its reason (too slow, past the whole-exchange limit, the
//   refused the connection             certificate's faults), the connection-problems page
//   the server forgot the session      the forgotten-login text, the lost-log-on page
//   an HTML page came back             the interception text and the page, no link
//   any other error reading the reply  "Unexpected Error: " + message, failureUrlReceiveRequest
//   "Result" false                     the server's text and url
//
// After a failure of a sent request processFailedRequest runs. An error while
// applying the reply is shown by the wait as a plain message. Whatever
// happened to a sent request, freeRequestVariables runs at the end. After a
// success the server's message, when it has text, goes to the sink under
// successCaption. A call that did not succeed, for whatever reason, leaves
// its failure caption as the hint (CallFailureHint.h).
class TTarvoServerAsyncCall
{
public:
    TTarvoServerAsyncCall(IProcessUserMessagePtr usermessageprocessor,
        std::shared_ptr<IMessageFormat> messageformat, std::shared_ptr<THttpChannel> messagechannel,
        std::shared_ptr<ITarvoServerProcessMessage> messageprocessor,
        std::shared_ptr<ITarvoServerCreateProxy> MessageService);
    ~TTarvoServerAsyncCall();
    TTarvoServerAsyncCall(const TTarvoServerAsyncCall&) = delete;
    TTarvoServerAsyncCall& operator=(const TTarvoServerAsyncCall&) = delete;

    // Runs the call and returns when it is over; the wait window is centred
    // over parentform when there is one.
    void callMessage(QWidget* parentform);

    bool WasCallSuccessfull() const { return FWasCallSuccessful; }
    // The server's message was shown after a success.
    bool SuccessMessageProcessed() const { return FSuccessMessageProcessed; }
    const std::shared_ptr<ITarvoServerProcessMessage>& MessageProcessor() const { return FMessageProcessor; }
    const IProcessUserMessagePtr& UserMessageProcessor() const { return FUserMessageProcessor; }

    // Reads and applies the reply; none when the exchange ended without one.
    void AnswerReceived(TServerAsyncProxy* proxy);

private:
    std::shared_ptr<IMessageFormat> FMessageFormat;
    std::shared_ptr<THttpChannel> FMessageChannel;
    std::shared_ptr<ITarvoServerProcessMessage> FMessageProcessor;
    IProcessUserMessagePtr FUserMessageProcessor;
    std::shared_ptr<ITarvoServerCreateProxy> FMessageService;
    bool FWasCallSuccessful = false;
    bool FSuccessMessageProcessed = false;
    std::shared_ptr<TServerAsyncProxy> proxy;
};

// The texts the engine shows for a lost session and for an intercepted reply
// (followed by the page).
QString ServerForgotLoginMessage();
QString ServerCallInterceptedMessage();
