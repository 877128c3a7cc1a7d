#pragma once

#include "server/ServerTypes.h"

#include <QString>
#include <QUuid>

#include <memory>

class THttpChannel;
class TRoBinaryMessage;

// The synchronous proxy of "servicetarvo", for the developer load test: each
// call waits in the calling thread, on an event loop of its own, until the
// reply is in or the channel's time-out ends it. It has its own binary
// channel and message, whose client identity the caller gives (that of the
// main binary message), and may be made and used on any one thread.
class Tservicetarvo_Proxy
{
public:
    // Raises EROChannelError for an address the channel refuses.
    Tservicetarvo_Proxy(const QString& url, const QUuid& clientID);
    ~Tservicetarvo_Proxy();
    Tservicetarvo_Proxy(const Tservicetarvo_Proxy&) = delete;
    Tservicetarvo_Proxy& operator=(const Tservicetarvo_Proxy&) = delete;

    THttpChannel& Channel() { return *FChannel; }

    // Raises ENoServerReply when the request ends without a reply, and the
    // errors of the reply's reading and of the server's faults.
    bool saveserialspirometryrecord(const QByteArray& kxf, ttarvosays& messageforuser,
        int32_t& replacedrecordid, int32_t& replacedinternetpatientid);

private:
    std::unique_ptr<THttpChannel> FChannel;
    std::unique_ptr<TRoBinaryMessage> FMessage;
};
