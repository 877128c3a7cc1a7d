/*
 * Runs one server call at a time without blocking: Invoke encodes and posts the request, the
 * network reply's signals lead to Finished, and Retrieve decodes the stored body. The outcome is
 * kept in the fields between these steps, and Retrieve must name the operation that was invoked,
 * since its definition drives the decoding.
 */
#include "server/AsyncProxy.h"

#include "server/ServerExceptions.h"

#include <QNetworkReply>

TServerAsyncProxy::TServerAsyncProxy(
    std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel)
    : FFormat(std::move(format))
    , FChannel(std::move(channel))
{
    if (!FFormat || !FChannel)
        throw ENoServerAddress();
}

TServerAsyncProxy::~TServerAsyncProxy()
{
    // Deleting the context drops the signal connections, so no lambda holding this can run while
    // the members are destroyed.
    FContext.reset();
}

bool TServerAsyncProxy::Busy() const
{
    return FReply && !FFinished;
}

bool TServerAsyncProxy::AnswerReceived() const
{
    // A reply that is too large counts as an answer, so that the caller goes on to Retrieve and
    // gets the specific error.
    return FFinished && !FOneWay && (FTooLarge || !FBody.isEmpty());
}

void TServerAsyncProxy::Abandon()
{
    // QNetworkReply emits finished on abort, so Finished still runs and the callback is called for
    // an abandoned call.
    if (Busy())
        FReply->abort();
}

void TServerAsyncProxy::Invoke(
    const QString& service, const QString& operation, const std::vector<TServerValue>& ins)
{
    const auto& definition = FindOperation(service, operation);
    // Encoding comes before any field is reset, so a request that cannot be encoded leaves the
    // previous outcome as it was.
    const QByteArray body = FFormat->EncodeRequest(definition, ins);
    // Replacing the context also disconnects the previous reply, whose late signals would
    // otherwise change the new call's state.
    FContext = std::make_unique<QObject>();
    FBody.clear();
    FError.clear();
    FEndedByTarvo = false;
    FFinished = false;
    FTooLarge = false;
    FOneWay = definition.OneWay;
    FReply = FChannel->Post(body, FFormat->ContentType(), FFormat->SoapAction(definition));
    QObject::connect(FReply.get(), &QNetworkReply::finished, FContext.get(), [this] { Finished(); });
    QObject::connect(
        FReply.get(), &QNetworkReply::uploadProgress, FContext.get(), [this](qint64 done, qint64 total) {
            if (FOnProgress)
                FOnProgress(true, done, total);
        });
    QObject::connect(
        FReply.get(), &QNetworkReply::downloadProgress, FContext.get(), [this](qint64 done, qint64 total) {
            if (FOnProgress)
                FOnProgress(false, done, total);
        });
}

void TServerAsyncProxy::Finished()
{
    FFinished = true;
    if (!FOneWay) {
        FTooLarge = FChannel->ReplyTooLarge(*FReply);
        FBody = FChannel->ReplyBody(*FReply);
    }
    if (FBody.isEmpty()) {
        // The channel's own reason wins over Qt's error text, and FEndedByTarvo later selects the
        // exception type.
        const QString reason = FChannel->EndReason(*FReply);
        FEndedByTarvo = !reason.isEmpty();
        FError = FEndedByTarvo ? reason : FReply->errorString();
    }
    // Comes last, so the callback can call Retrieve at once.
    if (FOnAnswerReceived)
        FOnAnswerReceived();
}

TServerReply TServerAsyncProxy::Retrieve(const QString& service, const QString& operation)
{
    const auto& definition = FindOperation(service, operation);
    // Tested before AnswerReceived, which is true for such a reply and would let its body through
    // to decoding.
    if (FFinished && FTooLarge)
        throw EReplyTooLarge(QStringLiteral("The reply is longer than %1 bytes, more than Tarvo accepts")
                                 .arg(FChannel->MaxReplySize()));
    if (!AnswerReceived()) {
        if (FEndedByTarvo)
            throw ETarvoEndedExchange(FError);
        throw ENoServerReply(FFinished ? FError : QStringLiteral("No reply has been received"));
    }
    return FFormat->DecodeReply(definition, FBody);
}
