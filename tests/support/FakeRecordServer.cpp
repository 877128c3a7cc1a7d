/*
 * Runs a small HTTP server on a thread of its own and answers operations as a test has scripted
 * them. The worker gathers a connection's bytes until a request is whole, has it decoded, logs it
 * with the owner, asks the owner for a reply and sends that. The test's thread and the server's
 * thread share the scripts, responders, request log and connection count, so these are touched
 * under one mutex. The sockets belong to the server's thread: the owner starts and stops listening
 * through queued calls and blocks until they have run.
 */
#include "tests/support/FakeRecordServer.h"

#include "foundation/core/ThreadSanitizer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>

namespace {

// Checked while the blank line that ends the header has not arrived, so a client that sends no
// header end cannot fill the buffer without bound.
constexpr qsizetype MaxHeaderSize = 64 * 1024;
// Compared with the announced Content-Length, so an oversized body is refused before the server
// waits for it.
constexpr qsizetype MaxBodySize = 64 * 1024 * 1024;

QByteArray statusText(int status)
{
    return status == 200 ? QByteArray("OK")
        : status == 500  ? QByteArray("Internal Server Error")
                         : QByteArray("Status");
}

} // namespace

// Names and values pair up by index. The SOAP writer looks up a name for each value, so there must
// be at least as many names as values; the binary writer goes by position alone.
FakeReply FakeReply::Values(std::vector<QString> names, std::vector<FakeValue> values)
{
    FakeReply reply;
    reply.names = std::move(names);
    reply.values = std::move(values);
    return reply;
}

// The status stays 200 here; Answer raises it to 500 when the fault goes out as SOAP.
FakeReply FakeReply::Fault(const QByteArray& className, const QByteArray& message)
{
    FakeReply reply;
    reply.kind = Kind::Fault;
    reply.faultClass = className;
    reply.faultMessage = message;
    return reply;
}

FakeReply FakeReply::Raw(int status, const QByteArray& body, const QByteArray& contentType)
{
    FakeReply reply;
    reply.kind = Kind::Raw;
    reply.status = status;
    reply.rawBody = body;
    reply.rawContentType = contentType;
    return reply;
}

// Lives on the server's thread: accepts connections, reads one request from
// each and answers it.
class FakeServerWorker : public QObject
{
public:
    FakeServerWorker(FakeRecordServer& owner, std::optional<FakeTlsFiles> tls)
        : FOwner(owner)
        , FTls(std::move(tls))
    { }

    // Must run on the worker's thread, since the server object belongs to the thread that creates
    // it. Answers the port, or 0 when a TLS file cannot be opened or listening fails.
    quint16 Listen()
    {
        if (FTls) {
            auto server = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            QFile certificate(FTls->certificate);
            QFile key(FTls->privateKey);
            if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
                return 0;
            configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
            configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(configuration);
            server->setHandshakeTimeout(5000);
            FServer = std::move(server);
        } else
            FServer = std::make_unique<QTcpServer>();
        // For TLS a connection enters the pending queue once its handshake is done, and this
        // signal follows that; newConnection could find the queue still empty.
        QObject::connect(FServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this] { Accept(); });
        // Port 0 lets the system pick a free port, so servers running side by side do not collide.
        if (!FServer->listen(QHostAddress::LocalHost, 0))
            return 0;
        return FServer->serverPort();
    }

    void Stop() { FServer.reset(); }

private:
    void Accept()
    {
        while (QTcpSocket* socket = FServer->nextPendingConnection()) {
            // Without a new parent the socket would be deleted together with the server object in
            // Stop.
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                Consume(*socket, *buffer);
            });
            // The socket is deleted later, not here, because its own signal is still being
            // delivered.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                FOwner.NoteConnectionEnded();
                socket->deleteLater();
            });
            // Bytes may have come in before readyRead was connected; no signal would tell of them
            // again, and a request already complete would wait for ever.
            if (socket->bytesAvailable() > 0) {
                buffer->append(socket->readAll());
                Consume(*socket, *buffer);
            }
        }
    }

    // Called whenever the buffer has grown, and starts again from its beginning. With the header
    // end at 150 and a Content-Length of 40, a buffer of 190 bytes holds 36 of the body and waits;
    // at 194 the body is taken from offset 154.
    void Consume(QTcpSocket& socket, QByteArray& buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > MaxHeaderSize)
                socket.abort();
            return;
        }
        FakeRequest request;
        // Stays -1 when the header gives no length, which ends the connection below: chunked
        // bodies are not read.
        qsizetype contentLength = -1;
        const auto lines = buffer.left(headerEnd).split('\n');
        const auto requestLine = lines.value(0).trimmed().split(' ');
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                contentLength = value.toLongLong();
            else if (name == "content-type")
                request.contentType = value;
            else if (name == "soapaction")
                request.soapAction = value;
        }
        if (contentLength < 0 || contentLength > MaxBodySize) {
            socket.abort();
            return;
        }
        if (buffer.size() - headerEnd - 4 < contentLength)
            return;
        request.body = buffer.mid(headerEnd + 4, contentLength);
        // Emptied for the next request on a kept connection. Bytes after the body go too, so a
        // client has to await the reply before it sends again.
        buffer.clear();
        request.binary = request.contentType.startsWith("application/octet-stream");
        FakeDecodeRequest(request);
        // Logged before the answer, so a test that holds the reply finds its request in
        // Requests(). A request that failed to decode is logged as well, with its error set.
        FOwner.Log(request);
        Answer(socket, request);
    }

    void Answer(QTcpSocket& socket, const FakeRequest& request)
    {
        // An undecodable request has no dependable method to look up, so it gets a 400 with the
        // decoder's message, whatever is scripted.
        if (!request.error.isEmpty()) {
            Send(socket, 400, "text/plain", request.error.toUtf8(), FakeReply{});
            return;
        }
        const FakeReply reply = FOwner.ReplyFor(request);
        const QUuid identity = reply.identity.value_or(request.clientId);
        int status = reply.status;
        QByteArray contentType = request.binary ? "application/octet-stream" : "text/xml; charset=utf-8";
        QByteArray body;
        switch (reply.kind) {
        case FakeReply::Kind::Values:
            body = request.binary
                ? FakeBinaryReply(identity, request.service, request.method, reply.names, reply.values)
                : FakeSoapReply(identity, request.service, request.method, reply.names, reply.values);
            break;
        case FakeReply::Kind::Fault:
            if (request.binary)
                body = FakeBinaryFault(identity, reply.faultClass, reply.faultMessage);
            else {
                // A binary fault keeps the reply's own status, as its message type already marks
                // it as a fault.
                body = FakeSoapFault(reply.faultClass, reply.faultMessage);
                status = 500;
            }
            break;
        case FakeReply::Kind::Raw:
            body = reply.rawBody;
            contentType = reply.rawContentType;
            break;
        case FakeReply::Kind::Close:
            // Close and Never return before the delay is looked at, so delayMs has no effect on
            // them.
            socket.disconnectFromHost();
            return;
        case FakeReply::Kind::Never:
            return;
        }
        if (reply.delayMs > 0) {
            // The client may hang up during the delay and the socket be deleted; the guarded
            // pointer is then null and nothing is sent.
            QPointer<QTcpSocket> target(&socket);
            QTimer::singleShot(reply.delayMs, this, [this, target, status, contentType, body, reply] {
                if (target)
                    Send(*target, status, contentType, body, reply);
            });
        } else
            Send(socket, status, contentType, body, reply);
    }

    void Send(QTcpSocket& socket, int status, const QByteArray& contentType, const QByteArray& body,
        const FakeReply& reply)
    {
        const bool keepAlive = reply.keepAliveMs >= 0;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\n";
        head += "Content-Type: " + contentType + "\r\n";
        // The full size even for a trickled body, so the client knows that more is to come.
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        if (reply.trickleMs > 0) {
            socket.write(head);
            Trickle(socket, body, reply.trickleMs);
            return;
        }
        socket.write(head + body);
        if (!keepAlive) {
            // Closes after the bytes still queued have been written; abort would drop them.
            socket.disconnectFromHost();
            return;
        }
        // Closed once idle: no further request has come in on it meanwhile.
        const int served = socket.property("served").toInt() + 1;
        // The first reply sets 1 and starts a timer that remembers 1. If a second reply has set 2
        // by then, the first timer finds 2 and leaves the connection to the second one.
        socket.setProperty("served", served);
        QPointer<QTcpSocket> target(&socket);
        QTimer::singleShot(reply.keepAliveMs, this, [target, served] {
            if (target && target->property("served").toInt() == served)
                target->disconnectFromHost();
        });
    }

    // One byte of the body at a time; ends with the body or the connection.
    void Trickle(QTcpSocket& socket, const QByteArray& body, int intervalMs)
    {
        auto* timer = new QTimer(&socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, body, sent] {
            // Tested before writing: a body of 3 bytes at 100 ms goes out at about 100, 200 and
            // 300 ms, and the connection closes at about 400.
            if (*sent >= body.size() || socket.state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                socket.disconnectFromHost();
                return;
            }
            socket.write(body.mid((*sent)++, 1));
        });
        timer->start(intervalMs);
    }

    FakeRecordServer& FOwner;
    std::optional<FakeTlsFiles> FTls;
    std::unique_ptr<QTcpServer> FServer;
};

FakeRecordServer::FakeRecordServer(std::optional<FakeTlsFiles> tls)
    : FTls(tls.has_value())
{
    FWorker = new FakeServerWorker(*this, std::move(tls));
    FWorker->moveToThread(&FThread);
    // The worker is deleted on its own thread as that ends, and the sockets, its children, go with
    // it.
    QObject::connect(&FThread, &QThread::finished, FWorker, &QObject::deleteLater);
    FThread.start();
    // The port comes back through the standard library, which the thread
    // sanitizer sees; the queued call goes through Qt, which it does not,
    // and is told to it.
    std::promise<quint16> listening;
    TellHandOver(&listening);
    QMetaObject::invokeMethod(FWorker, [this, &listening] {
        TellTakeOver(&listening);
        listening.set_value(FWorker->Listen());
    });
    // Blocks until the worker listens, so the port is known when the constructor returns and the
    // references captured above stay valid. It is 0 if Listen failed.
    FPort = listening.get_future().get();
}

FakeRecordServer::~FakeRecordServer()
{
    std::promise<void> stopped;
    TellHandOver(&stopped);
    QMetaObject::invokeMethod(FWorker, [this, &stopped] {
        TellTakeOver(&stopped);
        FWorker->Stop();
        stopped.set_value();
    });
    // Stop must have run before the event loop is told to quit, or the queued call could be left
    // undone.
    stopped.get_future().wait();
    FThread.quit();
    FThread.wait(10000);
    // The worker's last use of what the lock guards comes before this.
    const std::lock_guard lock(FMutex);
}

QString FakeRecordServer::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(FTls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(FPort);
}

void FakeRecordServer::Script(const QString& method, const FakeReply& reply)
{
    // A later script of the same method replaces the earlier one, and it serves any number of
    // requests.
    const std::lock_guard lock(FMutex);
    FScripts.insert(method, reply);
}

std::vector<FakeRequest> FakeRecordServer::Requests() const
{
    const std::lock_guard lock(FMutex);
    // A copy, so the caller can go through it while the server's thread logs more.
    return FRequests;
}

int FakeRecordServer::BodiesReceived() const
{
    const std::lock_guard lock(FMutex);
    // Equals the bodies received because Consume logs a body whether or not it decoded.
    return static_cast<int>(FRequests.size());
}

void FakeRecordServer::ScriptEach(
    const QString& method, std::function<FakeReply(const FakeRequest&)> responder)
{
    const std::lock_guard lock(FMutex);
    FResponders.insert(method, std::move(responder));
}

FakeReply FakeRecordServer::ReplyFor(const FakeRequest& request) const
{
    std::unique_lock lock(FMutex);
    const QString& method = request.method;
    if (const auto found = FResponders.find(method); found != FResponders.end()) {
        // Outside the lock, so that the responder may look at the server.
        const std::function<FakeReply(const FakeRequest&)> responder = *found;
        // The mutex is not recursive: a responder calling Requests() with it held would deadlock.
        // The copy taken above stays valid should ScriptEach replace the entry meanwhile.
        lock.unlock();
        return responder(request);
    }
    const auto found = FScripts.find(method);
    if (found != FScripts.end())
        return *found;
    // The fault names the method, so a forgotten script shows up in the client's error.
    return FakeReply::Fault("EROException", "No reply scripted for " + method.toUtf8());
}

void FakeRecordServer::Log(const FakeRequest& request)
{
    const std::lock_guard lock(FMutex);
    FRequests.push_back(request);
}

int FakeRecordServer::ConnectionsEnded() const
{
    const std::lock_guard lock(FMutex);
    return FConnectionsEnded;
}

void FakeRecordServer::NoteConnectionEnded()
{
    const std::lock_guard lock(FMutex);
    ++FConnectionsEnded;
}
