/*
 * Sends HTTP POST requests to the record server and watches over each exchange until it ends. Post
 * wraps the body in a device that refuses to be rewound, hangs that device and a pace watcher on
 * the reply as children, and answers the reply, so freeing the reply frees them too. The pace and
 * size checks write their cause into a dynamic property of the reply and then abort it. ReplyBody,
 * ReplyTooLarge and EndReason read the outcome from the reply, so the channel holds no state for a
 * running exchange.
 */
#include "server/HttpChannel.h"

#include "server/ServerExceptions.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QSslError>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// Marks a reply cut off for being longer than the most allowed.
const char* const TooLargeProperty = "tarvoReplyTooLarge";
// Why the program itself ended an exchange or refused its connection.
const char* const EndReasonProperty = "tarvoEndReason";
// How often an exchange's pace is checked.
constexpr int PaceCheckInterval = 250;

// The body of one request, which cannot be rewound once any of it has been
// read: the network layer then cannot send the request a second time.
class TSendOnceBody : public QIODevice
{
public:
    TSendOnceBody(const QByteArray& body, QObject* parent)
        : QIODevice(parent)
        , FBody(body)
    {
        // Unbuffered, so that pos() is the very place readData copies from and no read-ahead marks
        // the body as taken early.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return FBody.size(); }

    bool seek(qint64 position) override
    {
        // Going back fails once bytes have been handed out: after 100 bytes, seek(0) answers
        // false, while seek(100) still succeeds.
        if (FTaken && position < pos())
            return false;
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        // Hands out what is left at most: with 10 bytes, position 8 and 4 asked for, it copies 2.
        // At the end it answers 0 and leaves FTaken as it was.
        const qint64 count = std::min(most, FBody.size() - pos());
        if (count <= 0)
            return count < 0 ? -1 : 0;
        std::memcpy(data, FBody.constData() + pos(), static_cast<size_t>(count));
        FTaken = true;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBody;
    bool FTaken = false;
};

QString Seconds(int milliseconds)
{
    // Whole minutes are told as minutes, the rest as seconds: 1200000 gives "20 minutes", 30000
    // gives "30 seconds" and 1500 gives "1.5 seconds".
    if (milliseconds % 60000 == 0)
        return QStringLiteral("%1 minutes").arg(milliseconds / 60000);
    return QStringLiteral("%1 seconds").arg(double(milliseconds) / 1000.0);
}

const QString TryLater = QStringLiteral(
    "\r\n\r\nThe Tarvo Server may be very busy or the connection very slow. Please try again later; if it "
    "happens again, tell the person who looks after Tarvo.");

QString ExchangeLimitText(int limit)
{
    return QStringLiteral(
               "Tarvo stopped waiting for the Tarvo Server: the exchange had taken longer than the "
               "%1 allowed for one request and its reply.")
               .arg(Seconds(limit))
        + TryLater;
}

QString TooSlowText(bool sending, qint64 minimumRate)
{
    return QStringLiteral(
               "Tarvo stopped waiting for the Tarvo Server: the %1 more slowly than the %2 bytes a "
               "second allowed.")
               .arg(sending ? QStringLiteral("request went out") : QStringLiteral("reply came in"))
               .arg(minimumRate)
        + TryLater;
}

QString CertificateText(const QList<QSslError>& errors)
{
    QStringList faults;
    // Several certificates of one chain can have the same fault; its text is listed once.
    for (const QSslError& error : errors)
        if (!faults.contains(error.errorString()))
            faults << error.errorString();
    return QStringLiteral(
        "Tarvo refused the connection to the Tarvo Server because it cannot trust the "
        "server's certificate: %1.\r\n\r\nNothing has been sent. Please tell the person who "
        "looks after Tarvo: the address under Edit > Options, tab \"Internet\", must name the "
        "host the certificate is issued for, and the certificate must be current and issued "
        "by an authority this computer trusts.")
        .arg(faults.join(QStringLiteral("; ")));
}

// Ends an exchange that goes too slowly or too long. Sending and receiving
// (from the first sign of the reply) are each a phase; the time between
// them is the server's, bounded by the transfer time-out alone.
class TExchangePace : public QObject
{
public:
    // As a child of the reply it is destroyed with it, which keeps the reference FReply valid for
    // as long as the timer can fire.
    TExchangePace(QNetworkReply& reply, int grace, qint64 minimumRate, int limit)
        : QObject(&reply)
        , FReply(reply)
        , FGrace(grace)
        , FMinimumRate(minimumRate)
        , FLimit(limit)
    {
        FClock.start();
        // The sending phase is clocked from construction, so connecting counts towards it. A total
        // of zero or below tells nothing about completion and leaves the phase as it is.
        QObject::connect(&reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            FPhaseBytes = sent;
            if (total > 0 && sent >= total)
                FPhase = TPhase::Waiting;
        });
        // The first progress of the reply restarts the phase clock; otherwise the server's own
        // working time would pull down the average rate of receiving.
        QObject::connect(&reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (FPhase != TPhase::Receiving) {
                FPhase = TPhase::Receiving;
                FPhaseStart = FClock.elapsed();
            }
            FPhaseBytes = received;
        });
        QObject::connect(&FCheck, &QTimer::timeout, this, [this] { Check(); });
        FCheck.start(PaceCheckInterval);
    }

private:
    enum class TPhase { Sending, Waiting, Receiving };

    void Check()
    {
        if (FReply.isFinished())
            return;
        const qint64 now = FClock.elapsed();
        const qint64 phase = now - FPhaseStart;
        // Compares the phase's average rate without dividing: bytes times 1000 against rate times
        // milliseconds. At 128 bytes a second and 30000 ms the bound is 3840 bytes, so 3839 is too
        // slow and 3840 is not.
        const bool tooSlow =
            FPhase != TPhase::Waiting && phase >= FGrace && FPhaseBytes * 1000 < FMinimumRate * phase;
        // The whole-exchange limit applies in every phase, waiting included, and its text wins
        // when the pace is too slow as well.
        if (now >= FLimit)
            End(ExchangeLimitText(FLimit));
        else if (tooSlow)
            End(TooSlowText(FPhase == TPhase::Sending, FMinimumRate));
    }

    void End(const QString& reason)
    {
        // The reason must be set before the abort, because abort() emits finished() and a listener
        // may ask for EndReason right then.
        FReply.setProperty(EndReasonProperty, reason);
        FReply.abort();
    }

    QNetworkReply& FReply;
    const int FGrace;
    const qint64 FMinimumRate;
    const int FLimit;
    QElapsedTimer FClock;
    QTimer FCheck;
    TPhase FPhase = TPhase::Sending;
    qint64 FPhaseStart = 0;
    qint64 FPhaseBytes = 0;
};

} // namespace

void TDeleteLater::operator()(QNetworkReply* reply) const
{
    // Dropping the pointer to a running exchange cancels it; a finished reply is not affected by
    // the abort. Deletion waits for the event loop, since the pointer may be dropped inside one of
    // the reply's own signals.
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

THttpChannel::THttpChannel()
    : FManager(std::make_unique<QNetworkAccessManager>())
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

THttpChannel::~THttpChannel() = default;

void THttpChannel::SetTargetUrl(const QString& url)
{
    // Strict parsing rejects a malformed address that the tolerant mode would repair. The checks
    // come before the assignment, so after a refusal the former address still serves.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || parsed.host().isEmpty())
        throw EROChannelError(QStringLiteral("Invalid URL %1").arg(url));
    FTargetUrl = parsed;
}

TNetworkReplyPtr THttpChannel::Post(
    const QByteArray& body, const QByteArray& contentType, const QByteArray& soapAction)
{
    QNetworkRequest request(FTargetUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("RemObjects SDK"));
    // Asking for the body as it stands keeps the network layer from requesting gzip.
    request.setRawHeader("Accept-Encoding", "identity");
    // Each request on a connection of its own: none is ever sent on a kept
    // connection that the server may be closing at that moment.
    request.setRawHeader("Connection", "close");
    if (!soapAction.isEmpty())
        request.setRawHeader("SOAPAction", '"' + soapAction + '"');
    // This catches an exchange in which nothing moves. A trickle of bytes keeps restarting it,
    // which is why TExchangePace measures the rate as well.
    request.setTransferTimeout(FTimeout);
    // A redirect comes back as the reply itself; the body is not sent on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/2 would carry several requests over one shared connection and has no use for the
    // "Connection: close" above.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The manager does not take ownership of the device, which must last as long as the reply
    // reads from it. The unique_ptr holds it until there is a reply to become its parent.
    auto data = std::make_unique<TSendOnceBody>(body, nullptr);
    TNetworkReplyPtr reply(FManager->post(request, data.get()));
    data.release()->setParent(reply.get());
    new TExchangePace(*reply, FTimeout, FMinimumRate, FExchangeLimit);
    QNetworkReply* refused = reply.get();
    // The certificate's faults; the network layer then ends the exchange unsent.
    QObject::connect(refused, &QNetworkReply::sslErrors, refused, [refused](const QList<QSslError>& errors) {
        refused->setProperty(EndReasonProperty, CertificateText(errors));
    });
    const qint64 maxReplySize = FMaxReplySize;
    QNetworkReply* sent = reply.get();
    QObject::connect(
        sent, &QNetworkReply::downloadProgress, sent, [sent, maxReplySize](qint64 received, qint64 total) {
            // The total is the announced length, or -1 when unknown. With a limit of 1000, an
            // announced 5000 is cut off at the first progress; an unannounced reply is cut off
            // once more than 1000 bytes have come.
            if (received > maxReplySize || total > maxReplySize) {
                sent->setProperty(TooLargeProperty, true);
                sent->abort();
            }
        });
    return reply;
}

QByteArray THttpChannel::ReplyBody(QNetworkReply& reply) const
{
    // An abort or the transfer time-out leaves OperationCanceledError, and part of a body may have
    // arrived by then; it is withheld so that nobody decodes half a reply.
    if (!reply.isOpen() || reply.error() == QNetworkReply::OperationCanceledError || ReplyTooLarge(reply))
        return {};
    return reply.readAll();
}

bool THttpChannel::ReplyTooLarge(const QNetworkReply& reply) const
{
    // The second test looks at unread bytes, so it has to be asked before the body is read. It
    // uses the channel's present limit, whereas the cut-off in Post uses the limit copied when the
    // request was sent.
    return reply.property(TooLargeProperty).toBool() || reply.bytesAvailable() > FMaxReplySize;
}

QString THttpChannel::EndReason(const QNetworkReply& reply) const
{
    return reply.property(EndReasonProperty).toString();
}
