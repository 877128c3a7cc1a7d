/*
 * Sends one record over a private binary channel and blocks until the answer can be decoded. The
 * constructor gives the channel its address and the message its client identity and reply
 * inspection, all before the first call. The call then encodes, posts, waits, checks for an empty
 * body and only then decodes.
 */
#include "server/ServiceTarvoSyncProxy.h"

#include "server/BinaryMessage.h"
#include "server/HttpChannel.h"
#include "server/ReplyInspection.h"
#include "server/ServerExceptions.h"

#include <QEventLoop>
#include <QNetworkReply>

Tservicetarvo_Proxy::Tservicetarvo_Proxy(const QString& url, const QUuid& clientID)
    : FChannel(std::make_unique<THttpChannel>())
    , FMessage(std::make_unique<TRoBinaryMessage>())
{
    FChannel->SetTargetUrl(url);
    FMessage->SetClientID(clientID);
    FMessage->SetReplyInspection(TarvoServerPreProcessMessage);
}

// Defined here because the header only forward-declares the types that the unique pointers delete.
Tservicetarvo_Proxy::~Tservicetarvo_Proxy() = default;

bool Tservicetarvo_Proxy::saveserialspirometryrecord(const QByteArray& kxf, ttarvosays& messageforuser,
    int32_t& replacedrecordid, int32_t& replacedinternetpatientid)
{
    const auto& operation = FindOperation(u"servicetarvo", u"saveserialspirometryrecord");
    TNetworkReplyPtr reply =
        FChannel->Post(FMessage->EncodeRequest(operation, {kxf}), FMessage->ContentType(), QByteArray());
    // A reply that has already finished would not signal again, and the loop would not end.
    if (!reply->isFinished()) {
        // Ends when the reply finishes; the channel's transfer time-out bounds the wait.
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QByteArray body = FChannel->ReplyBody(*reply);
    if (body.isEmpty()) {
        if (const QString reason = FChannel->EndReason(*reply); !reason.isEmpty())
            throw ETarvoEndedExchange(reason);
        throw ENoServerReply(reply->errorString());
    }
    const TServerReply decoded = FMessage->DecodeReply(operation, body);
    // The indexes follow the definition's order of out-parameters.
    messageforuser = std::get<ttarvosays>(decoded.Outs[0]);
    replacedrecordid = std::get<int32_t>(decoded.Outs[1]);
    replacedinternetpatientid = std::get<int32_t>(decoded.Outs[2]);
    return std::get<bool>(*decoded.Result);
}
