/*
 * Drives TCaller::CallMethod against several local endpoints: LocalHttpServer, ForwardingProxy,
 * and raw sockets with a closed port or a full accept queue. It checks the bytes sent and the
 * screening of answers into error codes 600 and 601. It also covers answer size limits, HTTP
 * status and connection failures, time limits, and events running during a call. Credentials are
 * sent only after a 401 or 407 challenge, and proxies and certificate checks are exercised.
 * failureOf reports thrown GeneralErrors only; screening failures come back as error results
 * instead.
 */
#include "forwarding_proxy.h"
#include "hostile_answers.h"
#include "local_http_server.h"
#include "test_certificates.h"

#include "platform/general_error.h"
#include "protocol/tcaller.h"
#include "protocol/tfunction.h"

#include <QTimer>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A minimal valid answer carrying the string "ok"; several tests request it after a failure to
// show the caller still works.
const QByteArray okAnswer =
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><string>ok"
    "</string></value></param></params></methodResponse>";

// The path is always /xmlrpc.php; the host may carry an https scheme for the secure tests.
std::unique_ptr<TCaller> callerFor(quint16 port, const QString& host = "127.0.0.1")
{
    auto caller = std::make_unique<TCaller>();
    caller->host = host;
    caller->port = port;
    caller->path = "/xmlrpc.php";
    return caller;
}

// Returns "no failure" when CallMethod returns, including when it returns an error result instead
// of throwing.
QString failureOf(TCaller& caller)
{
    TFunction function("demo.call");
    try {
        caller.CallMethod(function);
    } catch (const GeneralError& error) {
        return error.message();
    }
    return "no failure";
}

QString stringAnswer(TCaller& caller)
{
    TFunction function("demo.call");
    return caller.CallMethod(function).GetString();
}

// A port on which nothing listens.
quint16 closedPort()
{
    // The probe's port is released when the probe is destroyed on return, leaving nothing
    // listening on it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// A listening socket whose accept queue is full, so that a new connection
// stays unanswered until its connect time limit.
class FullBacklog {
public:
    // Listens with a backlog of 0 and fills the queue with three non-blocking connects that are
    // never accepted; the 50 ms wait lets them reach the queue.
    FullBacklog()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 0);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(filler);
        }
        QTest::qWait(50);
    }
    ~FullBacklog()
    {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
};

} // namespace

class TestXmlRpcCall : public QObject {
    Q_OBJECT
private slots:
    void requestOnTheWire()
    {
        LocalHttpServer server(LocalHttpServer::always(okAnswer));
        auto caller = callerFor(server.port());
        TFunction function("blogger.newPost");
        // Non-ASCII text including a four-byte character, which must go out as the UTF-8 bytes
        // checked below.
        function.AddStringParam(QString::fromUtf8("Café 😀"));
        function.AddIntegerParam(7);
        // Built before the call, because a decoded answer empties the function.
        const QByteArray document = function.BuildRequestDocument().toUtf8();

        QCOMPARE(caller->CallMethod(function).GetString(), QString("ok"));
        QCOMPARE(server.exchanges().size(), 1);
        const HttpExchange& request = server.exchanges().first();
        QCOMPARE(request.requestLine(), QByteArray("POST /xmlrpc.php HTTP/1.1"));
        QCOMPARE(request.body, document);
        QVERIFY(request.body.contains("Caf\xc3\xa9 \xf0\x9f\x98\x80"));
        QCOMPARE(request.header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
        QCOMPARE(request.header("Accept"), QByteArray("*/*"));
        QCOMPARE(request.header("Content-Type"), QByteArray("text/xml"));
        QCOMPARE(request.header("Connection"), QByteArray("Keep-Alive"));
        QCOMPARE(request.header("Content-Length"), QByteArray::number(document.size()));
        // No credentials are sent unprompted, and no Expect header is sent.
        QVERIFY(request.header("Authorization").isNull());
        QVERIFY(request.header("Expect").isNull());
        // A decoded answer empties the function.
        QVERIFY(function.MethodName().isEmpty());
        QVERIFY(!function.BuildRequestDocument().contains("<param>"));
    }

    void everyCallHasItsOwnConnection()
    {
        // Answers that would let the connection be kept.
        LocalHttpServer server([](const HttpExchange&, QTcpSocket* socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                          QByteArray::number(okAnswer.size()) + "\r\n\r\n" + okAnswer);
        });
        auto caller = callerFor(server.port());
        QCOMPARE(stringAnswer(*caller), QString("ok"));
        QCOMPARE(stringAnswer(*caller), QString("ok"));
        QCOMPARE(server.exchanges().size(), 2);
        QCOMPARE(server.connections(), 2);
    }

    void screening_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // An empty body, or one of only blanks and line breaks, is code 600.
        QTest::newRow("empty") << QByteArray() << 600
                               << "The xml-rpc server returned a empty response";
        QTest::newRow("blanks and line breaks")
            << QByteArray(" \r\n\t \n") << 600 << "The xml-rpc server returned a empty response";
        // A body without an XML prolog and without the lower-case text "xml" is code 601, even a
        // well-formed methodResponse.
        QTest::newRow("html page") << QByteArray("<html><body><h1>Welcome</h1></body></html>")
                                   << 601 << "Invalid payload received from xml-rpc server";
        QTest::newRow("no prolog and no xml")
            << QByteArray(
                   "<methodResponse><params><param><value><string>ok</string></value></param>"
                   "</params></methodResponse>")
            << 601 << "Invalid payload received from xml-rpc server";
        // The check for "xml" is case-sensitive: capitals do not count.
        QTest::newRow("XML in capitals only") << QByteArray("<HTML>XML</HTML>") << 601
                                              << "Invalid payload received from xml-rpc server";
    }

    void screening()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(QString, text);
        LocalHttpServer server(LocalHttpServer::always(body));
        auto caller = callerFor(server.port());
        TFunction function("demo.call");
        const TResult& result = caller->CallMethod(function);
        QVERIFY(result.IsError());
        QCOMPARE(result.ErrorCode(), code);
        QCOMPARE(result.GetErrorString(), text);
    }

    void answerWithoutPrologIsDecodedWhenItSaysXml()
    {
        // No prolog, but the value "xml" appears in the text, so the answer is decoded.
        LocalHttpServer server(
            LocalHttpServer::always("<methodResponse><params><param><value><string>xml</string></"
                                    "value></param></params></methodResponse>"));
        auto caller = callerFor(server.port());
        QCOMPARE(stringAnswer(*caller), QString("xml"));
    }

    void deeplyNestedAnswerIsAnInvalidPayload()
    {
        // 300000 nested levels exceed the 256-level limit; the error names the line. Only
        // getUsersBlogs gets this answer, so the next call's "ok" shows the caller recovers.
        const QByteArray hostile = nestedAnswer(300000);
        LocalHttpServer server([hostile](const HttpExchange& request, QTcpSocket* socket) {
            const bool first = request.body.contains("blogger.getUsersBlogs");
            LocalHttpServer::answer(socket,
                                    LocalHttpServer::reply("200 OK", first ? hostile : okAnswer));
        });
        auto caller = callerFor(server.port());
        TFunction blogs("blogger.getUsersBlogs");
        const TResult& result = caller->CallMethod(blogs);
        QVERIFY(result.IsError());
        QCOMPARE(result.ErrorCode(), 601);
        QCOMPARE(result.GetErrorString(),
                 QString("Invalid payload received from xml-rpc server (values nested "
                         "deeper than 256 levels at line 2)"));
        QCOMPARE(stringAnswer(*caller), QString("ok"));
    }

    void answersOverTheLimitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("limit"); // empty for the default
        QTest::addColumn<qint64>("bodySize");
        // The default limit is 64 MiB, 67108864 bytes, shown in the message.
        QTest::addColumn<bool>("announced"); // with Content-Length, else ended by closing
        QTest::newRow("announced past the set limit") << QByteArray("4096") << qint64(4097) << true;
        QTest::newRow("streamed past the set limit")
            << QByteArray("4096") << qint64(40000) << false;
        QTest::newRow("past the default limit")
            << QByteArray() << qint64(64 * 1024 * 1024 + 1) << false;
    }

    void answersOverTheLimitAreRefused()
    {
        QFETCH(QByteArray, limit);
        QFETCH(qint64, bodySize);
        QFETCH(bool, announced);
        QByteArray body = okAnswer;
        // The filler goes in before "ok", keeping the answer valid XML whose size is exactly
        // bodySize.
        body.insert(body.indexOf("ok</string>"), QByteArray(bodySize - okAnswer.size(), 'x'));
        LocalHttpServer server([&](const HttpExchange& request, QTcpSocket* socket) {
            // Only demo.big gets the oversized answer; the check after it uses demo.call and gets
            // okAnswer.
            if (!request.body.contains("demo.big"))
                LocalHttpServer::answer(socket, LocalHttpServer::reply("200 OK", okAnswer));
            else if (announced)
                LocalHttpServer::answer(socket, LocalHttpServer::reply("200 OK", body));
            else
                LocalHttpServer::answer(socket,
                                        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
        });
        auto caller = callerFor(server.port());
        if (!limit.isEmpty())
            caller->settings.maxAnswerBytes = limit.toLongLong();
        TFunction big("demo.big");
        QString failure = "no failure";
        try {
            caller->CallMethod(big);
        } catch (const GeneralError& error) {
            failure = error.message();
        }
        const QString shownLimit =
            limit.isEmpty() ? QString::number(64 * 1024 * 1024) : QString(limit);
        QCOMPARE(failure, QString("The server 127.0.0.1:%1 sent an answer larger than %2 bytes.")
                              .arg(server.port())
                              .arg(shownLimit));
        QCOMPARE(stringAnswer(*caller), QString("ok"));
    }

    void answerAtTheLimitIsDecoded()
    {
        LocalHttpServer server(LocalHttpServer::always(okAnswer));
        auto caller = callerFor(server.port());
        // A limit equal to the answer's size is accepted: only answers larger than the limit fail.
        caller->settings.maxAnswerBytes = okAnswer.size();
        QCOMPARE(stringAnswer(*caller), QString("ok"));
    }

    void httpStatusFailures_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("500") << QByteArray("500 Internal Server Error");
        QTest::newRow("404") << QByteArray("404 Not Found");
        // A redirect with a Location header is not followed but reported like any other status,
        // with the URL called.
        QTest::newRow("redirect") << QByteArray("301 Moved Permanently");
    }

    void httpStatusFailures()
    {
        QFETCH(QByteArray, status);
        LocalHttpServer server([status](const HttpExchange&, QTcpSocket* socket) {
            LocalHttpServer::answer(
                socket, LocalHttpServer::reply(status, okAnswer, "Location: /elsewhere\r\n"));
        });
        auto caller = callerFor(server.port());
        QCOMPARE(failureOf(*caller),
                 QString("The server answered with HTTP status %1 (http://127.0.0.1:%2/xmlrpc.php)")
                     .arg(QString::fromLatin1(status))
                     .arg(server.port()));
    }

    void connectionRefused()
    {
        const quint16 port = closedPort();
        auto caller = callerFor(port);
        const QString message = failureOf(*caller);
        QVERIFY2(message.startsWith(QString("Could not connect to 127.0.0.1:%1: ").arg(port)),
                 qPrintable(message));
    }

    void unknownHost()
    {
        // The .invalid top-level domain never resolves; the message names the host without a port.
        auto caller = callerFor(80, "no-such-host.invalid");
        const QString message = failureOf(*caller);
        QVERIFY2(message.startsWith("Could not connect to no-such-host.invalid: "),
                 qPrintable(message));
    }

    void silentServerEndsInTheTotalTimeLimit()
    {
        LocalHttpServer server([](const HttpExchange&, QTcpSocket*) {});
        auto caller = callerFor(server.port());
        // The server accepts but never answers, so only the total time limit ends the call.
        caller->settings.totalTimeoutSeconds = 1;
        QCOMPARE(
            failureOf(*caller),
            QString("The server 127.0.0.1:%1 did not answer within 1 seconds.").arg(server.port()));
    }

    void unansweredConnectEndsInTheConnectTimeLimit()
    {
        FullBacklog backlog;
        auto caller = callerFor(backlog.port());
        // The connect itself never completes, so the connect time limit ends the call with its own
        // message.
        caller->settings.connectTimeoutSeconds = 1;
        QCOMPARE(
            failureOf(*caller),
            QString("Could not connect to 127.0.0.1:%1 within 1 seconds.").arg(backlog.port()));
    }

    void threadKeepsServingEventsDuringACall()
    {
        LocalHttpServer server([](const HttpExchange&, QTcpSocket* socket) {
            // The answer comes after 300 ms; at least 5 ticks of the 20 ms timer must run
            // meanwhile.
            QTimer::singleShot(300, socket, [socket] {
                LocalHttpServer::answer(socket, LocalHttpServer::reply("200 OK", okAnswer));
            });
        });
        int ticks = 0;
        QTimer painter;
        connect(&painter, &QTimer::timeout, this, [&ticks] { ++ticks; });
        painter.start(20);
        auto caller = callerFor(server.port());
        QCOMPARE(stringAnswer(*caller), QString("ok"));
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void userNameOnlyWhenTheServerAsks()
    {
        // Challenges any request without Authorization; the caller must repeat the same body with
        // Basic credentials.
        LocalHttpServer server([](const HttpExchange& request, QTcpSocket* socket) {
            if (request.header("Authorization").isNull())
                LocalHttpServer::answer(
                    socket, LocalHttpServer::reply("401 Unauthorized", "",
                                                   "WWW-Authenticate: Basic realm=\"blog\"\r\n"));
            else
                LocalHttpServer::answer(socket, LocalHttpServer::reply("200 OK", okAnswer));
        });
        auto caller = callerFor(server.port());
        QCOMPARE(stringAnswer(*caller), QString("ok"));
        QCOMPARE(server.exchanges().size(), 2);
        QVERIFY(server.exchanges().at(0).header("Authorization").isNull());
        const QByteArray credentials =
            QByteArray::fromBase64(server.exchanges().at(1).header("Authorization").mid(6));
        QVERIFY2(credentials.startsWith("Vellumtext") && credentials.endsWith(":"),
                 credentials.constData());
        QCOMPARE(server.exchanges().at(1).body, server.exchanges().at(0).body);
    }

    void proxyWithCredentials()
    {
        LocalHttpServer blog(LocalHttpServer::always(okAnswer));
        ForwardingProxy proxy;
        auto caller = callerFor(blog.port());
        // A password containing ":" is encoded whole after the user name and a single colon.
        caller->settings.proxy = HttpProxy{"127.0.0.1", proxy.port(), "walker", "s3cret:x"};

        QCOMPARE(stringAnswer(*caller), QString("ok"));
        // Two exchanges at the proxy, the first without Proxy-Authorization, so proxy credentials
        // are sent only on the second; its request line carries the full target URL.
        QCOMPARE(proxy.exchanges().size(), 2);
        QVERIFY(proxy.exchanges().at(0).header("Proxy-Authorization").isNull());
        QCOMPARE(proxy.exchanges().at(1).header("Proxy-Authorization"),
                 "Basic " + QByteArray("walker:s3cret:x").toBase64());
        QCOMPARE(proxy.exchanges().at(1).requestLine(),
                 "POST http://127.0.0.1:" + QByteArray::number(blog.port()) +
                     "/xmlrpc.php HTTP/1.1");
        QCOMPARE(blog.exchanges().size(), 1);
        QVERIFY(blog.exchanges().first().body.contains("<methodName>demo.call</methodName>"));
    }

    void proxyWithoutAServerIsNotUsed()
    {
        LocalHttpServer blog(LocalHttpServer::always(okAnswer));
        auto caller = callerFor(blog.port());
        // With no proxy host, the proxy is ignored; its port is closed and would fail the call if
        // used.
        caller->settings.proxy = HttpProxy{QString(), closedPort(), "walker", "s3cret"};
        QCOMPARE(stringAnswer(*caller), QString("ok"));
        QCOMPARE(blog.exchanges().size(), 1);
        QCOMPARE(blog.exchanges().first().requestLine(), QByteArray("POST /xmlrpc.php HTTP/1.1"));
    }

    void proxyRejectingTheCredentials()
    {
        LocalHttpServer proxy([](const HttpExchange&, QTcpSocket* socket) {
            LocalHttpServer::answer(
                socket, LocalHttpServer::reply("407 Proxy Authentication Required", "",
                                               "Proxy-Authenticate: Basic realm=\"p\"\r\n"));
        });
        // The target port is closed and only the proxy answers; its 407 is reported as a failure
        // with the status text.
        auto caller = callerFor(closedPort());
        caller->settings.proxy = HttpProxy{"127.0.0.1", proxy.port(), "walker", QString()};
        QVERIFY2(failureOf(*caller).startsWith(
                     "The server answered with HTTP status 407 Proxy Authentication Required"),
                 qPrintable(failureOf(*caller)));
    }

    void secureConnection_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("trusted authority") << true << "https://127.0.0.1" << true;
        QTest::newRow("untrusted authority") << false << "https://127.0.0.1" << false;
        QTest::newRow("name does not match") << true << "https://localhost" << false;
    }

    void secureConnection()
    {
        QFETCH(bool, trusted);
        QFETCH(QString, host);
        QFETCH(bool, succeeds);
        // Static so the certificates are made once for all rows.
        static const TestCertificates certificates;
        LocalHttpServer server(LocalHttpServer::always(okAnswer), certificates.server());
        auto caller = callerFor(server.port(), host);
        if (trusted)
            caller->settings.caFile = certificates.caFile();
        if (succeeds) {
            QCOMPARE(stringAnswer(*caller), QString("ok"));
        } else {
            const QString message = failureOf(*caller);
            QVERIFY2(message.startsWith("The secure connection to " + QUrl(host).host() + ":" +
                                        QString::number(server.port()) +
                                        " could not be verified: "),
                     qPrintable(message));
            // No exchange was recorded: verification failed before any request was sent.
            QVERIFY(server.exchanges().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestXmlRpcCall)
#include "tst_xmlrpc_call.moc"
