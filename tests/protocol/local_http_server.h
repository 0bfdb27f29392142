#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

// One request as it arrived on the wire.
struct HttpExchange {
    QByteArray head;
    QByteArray body;

    QByteArray requestLine() const { return head.left(head.indexOf("\r\n")); }
    // The value of the first header of that name, or a null array.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }
};

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request and
// lets the test decide how to answer it (or not to answer at all). It lives on
// the test's thread, which keeps serving while a call waits in its event loop.
class LocalHttpServer {
public:
    using Handler = std::function<void(const HttpExchange&, QTcpSocket*)>;

    explicit LocalHttpServer(Handler handler, std::unique_ptr<QTcpServer> server = nullptr)
        : m_server(server ? std::move(server) : std::make_unique<QTcpServer>())
        , m_handler(std::move(handler))
    {
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                         [this] { acceptPending(); });
        m_server->listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_server->serverPort(); }
    const QList<HttpExchange>& exchanges() const { return m_exchanges; }
    int connections() const { return m_connections; }

    // A complete answer that closes the connection after it.
    static QByteArray reply(const QByteArray& status, const QByteArray& body,
                            const QByteArray& extraHeaders = QByteArray())
    {
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

    static void answer(QTcpSocket* socket, const QByteArray& bytes)
    {
        socket->write(bytes);
        socket->disconnectFromHost();
    }

    // Answers every request with the same XML body and status 200.
    static Handler always(const QByteArray& body)
    {
        return [body](const HttpExchange&, QTcpSocket* socket) {
            answer(socket, reply("200 OK", body));
        };
    }

private:
    void acceptPending()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            ++m_connections;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                takeRequests(socket, *buffer);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void takeRequests(QTcpSocket* socket, QByteArray& buffer)
    {
        for (;;) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            HttpExchange exchange;
            exchange.head = buffer.left(headEnd + 2);
            const qsizetype length = exchange.header("Content-Length").toLongLong();
            if (buffer.size() < headEnd + 4 + length)
                return;
            exchange.body = buffer.mid(headEnd + 4, length);
            buffer.remove(0, headEnd + 4 + length);
            m_exchanges.append(exchange);
            m_handler(exchange, socket);
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    Handler m_handler;
    QList<HttpExchange> m_exchanges;
    int m_connections = 0;
};
