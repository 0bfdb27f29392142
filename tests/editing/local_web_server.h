/*
 * Serves canned HTTP answers to tests over loopback. The constructor listens on a port the system
 * picks, serve and redirect store complete responses keyed by request path, and url builds
 * addresses with that port. Each connection is buffered until its headers end, then gets one
 * answer (or a 404) and is closed. Every path read is appended to requested in arrival order.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small HTTP server on 127.0.0.1 and a free port: answers fixed content by
// path (404 otherwise) and records every path asked for.
class LocalWebServer {
public:
    LocalWebServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
        // Port 0 lets the system choose a free port; url() reads the chosen port back with
        // serverPort.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    void serve(const QString& path, const QByteArray& type, const QByteArray& body)
    {
        m_answers.insert(path, "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                                   "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body);
    }

    void redirect(const QString& path, const QString& target)
    {
        // Location is absolute and built by url(), so the target is a path on this same server.
        m_answers.insert(path, "HTTP/1.1 302 Found\r\nLocation: " + url(target).toEncoded() +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    const QStringList& requested() const { return m_requested; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Only the header block is awaited; any request body is never read.
        if (!buffer.contains("\r\n\r\n"))
            return;
        // For "GET /a.png HTTP/1.1" the second space-separated piece is "/a.png"; a query string
        // stays part of the lookup key.
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        m_buffers.remove(socket);
        m_requested << path;
        socket->write(m_answers.value(
            path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_requested;
};
