#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Frees a network reply through the event loop, as Qt asks.
struct TDeleteLater
{
    void operator()(QNetworkReply* reply) const;
};
using TNetworkReplyPtr = std::unique_ptr<QNetworkReply, TDeleteLater>;

// An HTTP client channel to one fixed address of the record server: POST
// requests with the user agent "RemObjects SDK", the system's proxy
// settings, no compression and a transfer time-out (30000 ms unless set).
// Certificates are always verified; nothing here can switch that off. A
// reply longer than the most allowed is cut off and ends as no reply.
class THttpChannel
{
public:
    static constexpr int DefaultTimeout = 30000;
    static constexpr qint64 DefaultMaxReplySize = qint64(256) * 1024 * 1024;

    THttpChannel();
    ~THttpChannel();
    THttpChannel(const THttpChannel&) = delete;
    THttpChannel& operator=(const THttpChannel&) = delete;

    QString TargetUrl() const { return FTargetUrl.toString(); }
    // Refuses (EROChannelError "Invalid URL <url>") anything but an http or
    // https address with a host, keeping the address it had.
    void SetTargetUrl(const QString& url);

    int Timeout() const { return FTimeout; }
    void SetTimeout(int milliseconds) { FTimeout = milliseconds; }

    qint64 MaxReplySize() const { return FMaxReplySize; }
    void SetMaxReplySize(qint64 bytes) { FMaxReplySize = bytes; }

    // Sends one request; its progress and end come from the reply answered.
    TNetworkReplyPtr Post(
        const QByteArray& body, const QByteArray& contentType, const QByteArray& soapAction);
    // The body of a finished reply; empty when there was none or the request
    // was cut off (longer than the most allowed, or abandoned).
    QByteArray ReplyBody(QNetworkReply& reply) const;

private:
    QUrl FTargetUrl;
    int FTimeout = DefaultTimeout;
    qint64 FMaxReplySize = DefaultMaxReplySize;
    std::unique_ptr<QNetworkAccessManager> FManager;
};
