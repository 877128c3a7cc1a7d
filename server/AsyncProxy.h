#pragma once

#include "server/HttpChannel.h"
#include "server/IMessageFormat.h"

#include <QObject>

#include <functional>
#include <memory>

// The core of the asynchronous proxies: sends one request of an operation
// through a message format and a channel, and reads its reply when asked.
// The reply is kept as it arrives on the main thread's event loop; nothing
// is decoded until it is retrieved.
//
// Busy: the request is still under way. AnswerReceived: it ended with a body
// (an HTTP error status with a body, such as a SOAP fault sent with 500,
// counts), or with one cut off as longer than the channel allows: retrieving
// that raises EReplyTooLarge. A request that ended without a body (refused,
// no such host, time-out, too slow, certificate refused, closed, abandoned)
// is "no reply": retrieving raises ENoServerReply, or ETarvoEndedExchange with
// the reason when the program itself ended it or refused the connection. A
// one-way operation is sent and its reply never read.
class TServerAsyncProxy
{
public:
    // Raises ENoServerAddress when either is missing (no address applied yet).
    TServerAsyncProxy(std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel);
    virtual ~TServerAsyncProxy();
    TServerAsyncProxy(const TServerAsyncProxy&) = delete;
    TServerAsyncProxy& operator=(const TServerAsyncProxy&) = delete;

    bool Busy() const;
    bool AnswerReceived() const;
    // Why an exchange that ended without a reply ended: the network layer's
    // description, or the program's own reason (EndedByTarvo).
    const QString& NoReplyReason() const { return FError; }
    bool EndedByTarvo() const { return FEndedByTarvo; }
    // Gives up the exchange under way (the user stopped waiting): it ends at
    // once without a reply. Nothing happens when none is under way.
    void Abandon();

    const QString& MessageID() const { return FMessageID; }
    void SetMessageID(const QString& id) { FMessageID = id; }

    // Called when the answer (or the end without one) arrives.
    void SetOnAnswerReceived(std::function<void()> handler) { FOnAnswerReceived = std::move(handler); }
    // Bytes sent (sending) or received so far and their total (-1 when unknown).
    void SetOnProgress(std::function<void(bool sending, qint64 done, qint64 total)> handler)
    {
        FOnProgress = std::move(handler);
    }

protected:
    void Invoke(const QString& service, const QString& operation, const std::vector<TServerValue>& ins);
    // Reads the reply of the operation last invoked.
    TServerReply Retrieve(const QString& service, const QString& operation);

    // Reads "Result" into result and each out in turn into outs.
    template <typename R, typename... Outs>
    R RetrieveInto(const QString& service, const QString& operation, Outs&... outs)
    {
        const TServerReply reply = Retrieve(service, operation);
        size_t index = 0;
        ((outs = std::get<Outs>(reply.Outs[index++])), ...);
        return std::get<R>(*reply.Result);
    }

private:
    void Finished();

    std::shared_ptr<IMessageFormat> FFormat;
    std::shared_ptr<THttpChannel> FChannel;
    TNetworkReplyPtr FReply;
    std::unique_ptr<QObject> FContext;
    QByteArray FBody;
    QString FError;
    bool FEndedByTarvo = false;
    bool FFinished = false;
    bool FOneWay = false;
    bool FTooLarge = false;
    QString FMessageID;
    std::function<void()> FOnAnswerReceived;
    std::function<void(bool, qint64, qint64)> FOnProgress;
};
