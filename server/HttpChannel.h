#pragma once

#include "server/ReplyLimits.h"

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
// settings and no compression. Certificates are always verified; nothing
// here can switch that off.
//
// An exchange ends without a reply when no data moves for the time-out
// (30000 ms unless set); when its sending, or its receiving from the first
// reply byte on, has run for longer than the time-out at an average below
// the minimum rate (128 bytes per second unless set); or when the whole
// exchange passes its limit (20 minutes unless set). A reply longer than the
// most allowed (64 MB unless set) is cut off and reported as too large.
//
// When the program itself ends an exchange (too slow, past its limit) or
// refuses its connection (a certificate it cannot trust), EndReason says why,
// for the person who looks after Tarvo.
//
// A request is never sent twice. Each goes on a connection of its own, so
// none meets a kept connection that the server closed while idle; the
// network layer may send it again only when none of its body has been read
// for sending yet, and a connection that breaks after that ends the
// exchange without a reply.
class THttpChannel
{
public:
    static constexpr int DefaultTimeout = 30000;
    static constexpr qint64 DefaultMaxReplySize = MaxReplySize;
    static constexpr qint64 DefaultMinimumRate = 128;
    static constexpr int DefaultExchangeLimit = 20 * 60 * 1000;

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

    // Bytes per second.
    qint64 MinimumRate() const { return FMinimumRate; }
    void SetMinimumRate(qint64 bytesPerSecond) { FMinimumRate = bytesPerSecond; }

    int ExchangeLimit() const { return FExchangeLimit; }
    void SetExchangeLimit(int milliseconds) { FExchangeLimit = milliseconds; }

    // Sends one request; its progress and end come from the reply answered.
    TNetworkReplyPtr Post(
        const QByteArray& body, const QByteArray& contentType, const QByteArray& soapAction);
    // The body of a finished reply; empty when there was none or the request
    // was cut off (too slow, too long, longer than the most allowed, or abandoned).
    QByteArray ReplyBody(QNetworkReply& reply) const;
    // Whether the reply was cut off for being longer than the most allowed.
    bool ReplyTooLarge(const QNetworkReply& reply) const;
    // The user's text of why the program ended the exchange or refused its
    // connection; empty when it ended otherwise.
    QString EndReason(const QNetworkReply& reply) const;

private:
    QUrl FTargetUrl;
    int FTimeout = DefaultTimeout;
    qint64 FMaxReplySize = DefaultMaxReplySize;
    qint64 FMinimumRate = DefaultMinimumRate;
    int FExchangeLimit = DefaultExchangeLimit;
    std::unique_ptr<QNetworkAccessManager> FManager;
};
