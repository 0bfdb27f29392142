#pragma once

// Servers that fail a blog client every way a real one can: refusing the
// connection, never answering, answering a byte a second, garbage, an HTML
// page, HTTP 500, a cut answer, an endless answer, bad certificates and a
// redirect. hostileServer() starts one by its kind; addHostileRows() gives a
// test's data function one row per kind with the error the client must show.

#include "local_http_server.h"
#include "test_certificates.h"

#include "protocol/client_settings.h"
#include "support/sandbox_server.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace hostile {

inline const QByteArray XmlStart = "<?xml version=\"1.0\"?><methodResponse><params><param>"
                                   "<value><string>";
inline const QByteArray HtmlPage = "<html><head><title>Error</title></head><body><h1>Database "
                                   "error</h1></body></html>";
constexpr qint64 StreamedBytes = 400LL * 1024 * 1024;
inline const QByteArray OneBlogList =
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data><value><struct>"
    "<member><name>url</name><value><string>http://127.0.0.1/</string></value></member>"
    "<member><name>blogid</name><value><string>7</string></value></member>"
    "<member><name>blogName</name><value><string>Only blog</string></value></member>"
    "</struct></value></data></array></value></param></params></methodResponse>";

inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Sends the answer one byte a second, far slower than the time limit allows.
inline void answerByteBySecond(QTcpSocket* socket, const QByteArray& answer)
{
    auto sent = std::make_shared<int>(0);
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, answer, sent] {
        if (*sent < answer.size())
            socket->write(answer.mid((*sent)++, 1));
    });
    timer->start(1000);
}

// Streams an answer of several hundred megabytes a megabyte at a time, as
// fast as the client takes it, without ever holding it.
inline void streamHugeAnswer(QTcpSocket* socket)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n" +
                  XmlStart);
    auto sent = std::make_shared<qint64>(0);
    const QByteArray chunk(1024 * 1024, 'x');
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, sent, chunk] {
        if (socket->bytesToWrite() > 0 || *sent >= StreamedBytes)
            return;
        *sent += chunk.size();
        socket->write(chunk);
    });
}

// The process's peak resident memory, in kilobytes.
inline qint64 peakMemoryKb()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    const QRegularExpressionMatch match =
        QRegularExpression("VmHWM:\\s*(\\d+)").match(QString::fromLatin1(status.readAll()));
    return match.captured(1).toLongLong();
}

// Every file under the folder with its content.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(it.filePath(), file.readAll());
    }
    return files;
}

// One hostile server, with what the client is pointed at.
struct Hostile {
    std::unique_ptr<LocalHttpServer> local;
    std::unique_ptr<SandboxServer> sandbox;
    QString host = "127.0.0.1";
    quint16 port = 0;
    QString path = "/xmlrpc.php";
    ClientSettings settings;
};

// With blogListFirst the first request is answered with a list of one blog
// ("7", "Only blog"), so that the failure meets the post that follows; a
// server that fails before any answer (refused, bad certificates) fails the
// list itself.
inline Hostile hostileServer(const QString& kind, bool blogListFirst = false)
{
    static const TestCertificates certificates;
    Hostile server;
    server.settings.connectTimeoutSeconds = 2;
    server.settings.totalTimeoutSeconds = 3;
    const auto local = [&server, blogListFirst](LocalHttpServer::Handler handler,
                                                std::unique_ptr<QTcpServer> tls = nullptr) {
        if (blogListFirst) {
            auto answered = std::make_shared<bool>(false);
            handler = [answered, hostileAnswer = std::move(handler)](const HttpExchange& exchange,
                                                                     QTcpSocket* socket) {
                if (std::exchange(*answered, true))
                    hostileAnswer(exchange, socket);
                else
                    LocalHttpServer::answer(socket, LocalHttpServer::reply("200 OK", OneBlogList));
            };
        }
        server.local = std::make_unique<LocalHttpServer>(std::move(handler), std::move(tls));
        server.port = server.local->port();
    };
    const auto sandbox = [&server, blogListFirst](const SandboxServer::Answer& answer) {
        server.sandbox = std::make_unique<SandboxServer>();
        server.sandbox->scriptNextAnswer(
            blogListFirst ? SandboxServer::Answer::replacing(OneBlogList, 200) : answer);
        server.sandbox->scriptNextAnswer(answer);
        server.port = server.sandbox->port();
        server.path = server.sandbox->rpcPath();
    };
    if (kind == "refused") {
        server.port = closedPort();
    } else if (kind == "silent") {
        local([](const HttpExchange&, QTcpSocket*) {});
    } else if (kind == "byte a second") {
        local([](const HttpExchange&, QTcpSocket* socket) {
            answerByteBySecond(socket, LocalHttpServer::reply("200 OK", XmlStart + "ok"));
        });
    } else if (kind == "garbage") {
        local(LocalHttpServer::always(QByteArray("\x01\xff<<\x00garbage&&;;", 17).repeated(50)));
    } else if (kind == "html page, status 200") {
        SandboxServer::Answer answer = SandboxServer::Answer::replacing(HtmlPage, 200);
        answer.contentType = "text/html";
        sandbox(answer);
    } else if (kind == "status 500") {
        sandbox(SandboxServer::Answer::replacing(HtmlPage, 500));
    } else if (kind == "truncated") {
        local([](const HttpExchange&, QTcpSocket* socket) {
            const QByteArray whole = LocalHttpServer::reply(
                "200 OK", XmlStart + "ok</string></value></param></params></methodResponse>");
            LocalHttpServer::answer(socket, whole.left(whole.size() - 30));
        });
    } else if (kind == "huge") {
        local([](const HttpExchange&, QTcpSocket* socket) { streamHugeAnswer(socket); });
        server.settings.totalTimeoutSeconds = 120;
    } else if (kind == "untrusted certificate") {
        local(LocalHttpServer::always("x"), certificates.server());
        server.host = "https://127.0.0.1";
    } else if (kind == "wrong host certificate") {
        local(LocalHttpServer::always("x"), certificates.server());
        server.host = "https://localhost";
        server.settings.caFile = certificates.caFile();
    } else if (kind == "redirect") {
        local([](const HttpExchange&, QTcpSocket* socket) {
            LocalHttpServer::answer(socket, LocalHttpServer::reply("301 Moved Permanently", "",
                                                                   "Location: /elsewhere\r\n"));
        });
    }
    return server;
}

// The columns "kind" and "message" (a pattern of the error text; %1 stands
// for the server's port), one row per kind.
inline void addHostileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString invalid = "^Invalid payload received from xml-rpc server$";
    const QString timeLimit = "^The server 127\\.0\\.0\\.1:%1 did not answer within 3 seconds\\.$";
    const QString unverified = "^The secure connection to %1:%2 could not be verified: .+";
    QTest::newRow("refused") << "refused"
                             << "^Could not connect to 127\\.0\\.0\\.1:%1: .+";
    QTest::newRow("silent") << "silent" << timeLimit;
    QTest::newRow("byte a second") << "byte a second" << timeLimit;
    QTest::newRow("garbage") << "garbage" << invalid;
    QTest::newRow("html page, status 200") << "html page, status 200" << invalid;
    QTest::newRow("status 500") << "status 500"
                                << "^The server answered with HTTP status 500 Internal "
                                   "Server Error \\(http://127\\.0\\.0\\.1:%1/RPC2\\)$";
    QTest::newRow("truncated")
        << "truncated"
        << "^The request to http://127\\.0\\.0\\.1:%1/xmlrpc\\.php failed: .+";
    QTest::newRow("huge") << "huge"
                          << "^The server 127\\.0\\.0\\.1:%1 sent an answer larger than "
                             "67108864 bytes\\.$";
    QTest::newRow("untrusted certificate")
        << "untrusted certificate" << unverified.arg("127\\.0\\.0\\.1", "%1");
    QTest::newRow("wrong host certificate")
        << "wrong host certificate" << unverified.arg("localhost", "%1");
    QTest::newRow("redirect") << "redirect"
                              << "^The server answered with HTTP status 301 Moved Permanently "
                                 "\\(http://127\\.0\\.0\\.1:%1/xmlrpc\\.php\\)$";
}

// The error text matches the row's pattern for the server's port.
inline bool matchesRow(QString pattern, quint16 port, const QString& text)
{
    return QRegularExpression(pattern.replace("%1", QString::number(port))).match(text).hasMatch();
}

} // namespace hostile
