#pragma once

#include "tests/support/FakeWire.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QThread>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class FakeServerWorker;

// What the fake server answers to one operation.
struct FakeReply
{
    enum class Kind {
        Values, // a reply of "Result" and the outs
        Fault, // a server fault: a binary exception message, or a SOAP fault sent with HTTP 500
        Raw, // the body below as it stands, with its status and content type
        Close, // closes the connection without replying
        Never, // keeps the connection open and never replies
    };

    Kind kind = Kind::Values;
    // "Result" (where the operation has one) and the outs, in the definition's order.
    std::vector<QString> names;
    std::vector<FakeValue> values;
    QByteArray faultClass;
    QByteArray faultMessage;
    int status = 200;
    QByteArray rawBody;
    QByteArray rawContentType = "text/html";
    // Milliseconds to wait before replying.
    int delayMs = 0;
    // When above 0: the head goes at once, then one byte of the body every so
    // many milliseconds, until the body is out or the connection is gone.
    int trickleMs = 0;
    // When 0 or above: the reply keeps the connection open for further
    // requests, and the server closes it after so many milliseconds without one.
    int keepAliveMs = -1;
    // The identity the reply carries; by default the request's.
    std::optional<QUuid> identity;

    static FakeReply Values(std::vector<QString> names, std::vector<FakeValue> values);
    static FakeReply Fault(const QByteArray& className, const QByteArray& message);
    static FakeReply Raw(int status, const QByteArray& body, const QByteArray& contentType = "text/html");
};

// TLS material of a fake server reached by https: PEM files of its
// certificate and private key.
struct FakeTlsFiles
{
    QString certificate;
    QString privateKey;
};

// A record server on 127.0.0.1 that answers the program's requests in both
// message formats over minimal HTTP/1.1 (with Content-Length; one request
// per connection unless a reply keeps it alive), in a thread of its own. It logs every request it decoded
// and answers each operation as the test scripted it; an operation without
// a script gets a fault. Requests whose body is not fully received are not
// logged.
class FakeRecordServer
{
public:
    explicit FakeRecordServer(std::optional<FakeTlsFiles> tls = std::nullopt);
    ~FakeRecordServer();
    FakeRecordServer(const FakeRecordServer&) = delete;
    FakeRecordServer& operator=(const FakeRecordServer&) = delete;

    quint16 Port() const { return FPort; }
    // "http://127.0.0.1:<port>" (https with TLS), without a path.
    QString BaseUrl() const;

    void Script(const QString& method, const FakeReply& reply);
    // Answers each request of the method with the reply the responder makes of
    // it (called on the server's thread); holds over a Script of the method.
    void ScriptEach(const QString& method, std::function<FakeReply(const FakeRequest&)> responder);

    std::vector<FakeRequest> Requests() const;
    // The number of request bodies fully received, decoded or not.
    int BodiesReceived() const;
    // The number of connections that have ended, closed by either side.
    int ConnectionsEnded() const;

    // Called on the server's thread.
    FakeReply ReplyFor(const FakeRequest& request) const;
    void Log(const FakeRequest& request);
    void NoteConnectionEnded();

private:
    // A lock of the standard library, which the thread sanitizer sees.
    mutable std::mutex FMutex;
    QHash<QString, FakeReply> FScripts;
    QHash<QString, std::function<FakeReply(const FakeRequest&)>> FResponders;
    std::vector<FakeRequest> FRequests;
    int FConnectionsEnded = 0;
    bool FTls = false;
    quint16 FPort = 0;
    QThread FThread;
    FakeServerWorker* FWorker = nullptr;
};
