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
// Certificates are always verified; nothing here can switch that off.
class THttpChannel
{
public:
    static constexpr int DefaultTimeout = 30000;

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

    // Sends one request; its progress and end come from the reply answered.
    TNetworkReplyPtr Post(
        const QByteArray& body, const QByteArray& contentType, const QByteArray& soapAction);

private:
    QUrl FTargetUrl;
    int FTimeout = DefaultTimeout;
    std::unique_ptr<QNetworkAccessManager> FManager;
};
