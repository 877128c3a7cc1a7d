#include "server/HttpChannel.h"

#include "server/ServerExceptions.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

void TDeleteLater::operator()(QNetworkReply* reply) const
{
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
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("RemObjects SDK"));
    // Asking for the body as it stands keeps the network layer from requesting gzip.
    request.setRawHeader("Accept-Encoding", "identity");
    if (!soapAction.isEmpty())
        request.setRawHeader("SOAPAction", '"' + soapAction + '"');
    request.setTransferTimeout(FTimeout);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    TNetworkReplyPtr reply(FManager->post(request, body));
    const qint64 maxReplySize = FMaxReplySize;
    QNetworkReply* sent = reply.get();
    QObject::connect(
        sent, &QNetworkReply::downloadProgress, sent, [sent, maxReplySize](qint64 received, qint64 total) {
            if (received > maxReplySize || total > maxReplySize)
                sent->abort();
        });
    return reply;
}

QByteArray THttpChannel::ReplyBody(QNetworkReply& reply) const
{
    if (!reply.isOpen() || reply.error() == QNetworkReply::OperationCanceledError
        || reply.bytesAvailable() > FMaxReplySize)
        return {};
    return reply.readAll();
}
