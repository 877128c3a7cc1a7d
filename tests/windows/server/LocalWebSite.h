#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

// A web site on 127.0.0.1 for the tests, served from the main thread's event
// loop: each path answers with its scripted status line and headers (200 and
// a small page when unscripted), one request per connection.
class LocalWebSite
{
public:
    LocalWebSite()
    {
        FServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
    }

    // What the path answers: the status line's code and text, and extra header lines.
    void Script(const QByteArray& path, const QByteArray& status, const QByteArray& headers = {})
    {
        FScripts.insert(path, {status, headers});
    }

    QList<QByteArray> Requests;

private:
    void Answer(QTcpSocket& socket)
    {
        FPending += socket.readAll();
        if (!FPending.contains("\r\n\r\n"))
            return;
        Requests << FPending;
        const QByteArray path = FPending.split(' ').value(1);
        FPending.clear();
        const auto [status, headers] = FScripts.value(path, {QByteArray("200 OK"), QByteArray()});
        const QByteArray body = "<html><body>home</body></html>";
        socket.write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Type: text/html\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    QTcpServer FServer;
    QByteArray FPending;
    QHash<QByteArray, std::pair<QByteArray, QByteArray>> FScripts;
};
