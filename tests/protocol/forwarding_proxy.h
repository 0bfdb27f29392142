/*
 * Relays requests the way an authenticating proxy would, on top of a LocalHttpServer whose handler
 * is take(). take() rejects a request that has no credentials. Otherwise it rewrites the absolute
 * target to a path, drops the proxy headers, and opens an upstream socket to the target. That
 * socket sends the request once connected and gathers the answer until isWholeAnswer says it is
 * complete, then hands it to the client. exchanges() holds the requests as the proxy received
 * them, credentials included.
 */
#pragma once

#include "local_http_server.h"

#include <QUrl>

// An HTTP proxy on 127.0.0.1 that demands Basic credentials: a request
// without them gets 407 and a Proxy-Authenticate challenge, a request with
// them is passed on to its server and the server's answer passed back.
class ForwardingProxy {
public:
    ForwardingProxy()
        : m_server(
              [this](const HttpExchange& exchange, QTcpSocket* client) { take(exchange, client); })
    {
    }

    quint16 port() const { return m_server.port(); }
    const QList<HttpExchange>& exchanges() const { return m_server.exchanges(); }

private:
    void take(const HttpExchange& exchange, QTcpSocket* client)
    {
        // Only the header's presence is checked; any value is accepted.
        if (exchange.header("Proxy-Authorization").isNull()) {
            LocalHttpServer::answer(
                client, LocalHttpServer::reply("407 Proxy Authentication Required", "",
                                               "Proxy-Authenticate: Basic realm=\"test\"\r\n"));
            return;
        }
        const QList<QByteArray> requestLine = exchange.requestLine().split(' ');
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        QByteArray head = requestLine.value(0) + " " + target.path().toLatin1() + " " +
                          requestLine.value(2) + "\r\n";
        // mid(1) skips the request line, and trimming removes the \r left by splitting on \n.
        // Headers starting with "proxy-" in any case are dropped, so the credentials never reach
        // the server.
        for (const QByteArray& line : exchange.head.split('\n').mid(1)) {
            if (!line.trimmed().isEmpty() && !line.toLower().startsWith("proxy-"))
                head += line.trimmed() + "\r\n";
        }
        // Parented to the client socket, so it is deleted along with it.
        auto* upstream = new QTcpSocket(client);
        auto answerBuffer = std::make_shared<QByteArray>();
        QObject::connect(upstream, &QTcpSocket::connected, upstream, [upstream, head, exchange] {
            upstream->write(head + "\r\n" + exchange.body);
        });
        // The server may keep its connection open: the answer is whole once its body is.
        QObject::connect(upstream, &QTcpSocket::readyRead, upstream,
                         [upstream, client, answerBuffer] {
                             answerBuffer->append(upstream->readAll());
                             if (isWholeAnswer(*answerBuffer)) {
                                 LocalHttpServer::answer(client, *answerBuffer);
                                 upstream->disconnectFromHost();
                             }
                         });
        upstream->connectToHost(target.host(), quint16(target.port()));
    }

    static bool isWholeAnswer(const QByteArray& answer)
    {
        const qsizetype headEnd = answer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        HttpExchange head;
        head.head = answer.left(headEnd + 2);
        // A head ending at offset 100 with Content-Length 20 needs 124 bytes. Without that header
        // the length reads as 0, so the answer counts as whole as soon as its head is.
        return answer.size() >= headEnd + 4 + head.header("Content-Length").toLongLong();
    }

    LocalHttpServer m_server;
};
