/*
 * Exercises SandboxServer, a local HTTP server that answers blog XML-RPC calls for the other
 * tests. A small synchronous post helper sends a request through QNetworkAccessManager and waits
 * on an event loop. The tests then check several behaviours: the real answer, the log of received
 * requests, answers scripted ahead of time, shutdown when the object is destroyed, and the error
 * message when the server cannot start.
 */
#include "support/sandbox_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

struct HttpResult {
    int status = 0;
    QByteArray body;
};

// Blocks until the reply finishes or ten seconds pass, whichever comes first. After a timeout the
// status attribute is unset, so toInt gives 0, and the body holds whatever had arrived.
HttpResult post(const QUrl& url, const QByteArray& body)
{
    QNetworkAccessManager manager;
    // Keeps any application-wide proxy setting out of the way between the test and the local
    // server.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml");
    // The reply is declared after the manager, so it is deleted first when the function returns.
    const std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// The call body uses CR LF line ends, and the sandbox log must give it back byte for byte.
const QByteArray usersBlogsCall =
    "<?xml version=\"1.0\"?>\r\n<methodCall>\r\n"
    "   <methodName>blogger.getUsersBlogs</methodName>\r\n"
    "   <params>\r\n"
    "   <param>\r\n<value><string>key</string></value>\r\n   </param>\r\n"
    "   <param>\r\n<value><string>demo</string></value>\r\n   </param>\r\n"
    "   <param>\r\n<value><string>demo</string></value>\r\n   </param>\r\n"
    "   </params>\r\n</methodCall>\r\n";

} // namespace

class TestSandboxHelper : public QObject {
    Q_OBJECT
private slots:
    void answersRealCallsAndListsThem()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QCOMPARE(sandbox.rpcUrl().toString(),
                 QStringLiteral("http://127.0.0.1:%1/RPC2").arg(sandbox.port()));

        const HttpResult result = post(sandbox.rpcUrl(), usersBlogsCall);
        QCOMPARE(result.status, 200);
        QVERIFY(result.body.contains("<string>Sandbox Journal</string>"));
        QVERIFY(result.body.contains("<string>" + sandbox.blogUrl("1").toString().toUtf8() +
                                     "</string>"));

        // The log keeps each request with its method, path, headers and body. The header is found
        // under its lower-case name although Qt sends it as Content-Type.
        const QList<SandboxServer::Request> requests = sandbox.receivedRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).method, QByteArray("POST"));
        QCOMPARE(requests.at(0).path, QStringLiteral("/RPC2"));
        QCOMPARE(requests.at(0).header("content-type"), QByteArray("text/xml"));
        QCOMPARE(requests.at(0).body, usersBlogsCall);

        // Clearing reports success, and afterwards the log must be empty.
        QVERIFY(sandbox.clearReceivedRequests());
        QVERIFY(sandbox.receivedRequests().isEmpty());
    }

    void scriptedAnswersReplaceTheRealOnesInOrder()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // Scripted answers queue up and are used once each, in order. replacing sets the whole
        // body and optionally the status, which is 200 when none is given.
        QVERIFY(
            sandbox.scriptNextAnswer(SandboxServer::Answer::replacing("<html>down</html>", 500)));
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::replacing("\xEF\xBB\xBF odd")));

        const HttpResult failed = post(sandbox.rpcUrl(), usersBlogsCall);
        QCOMPARE(failed.status, 500);
        QCOMPARE(failed.body, QByteArray("<html>down</html>"));
        const HttpResult odd = post(sandbox.rpcUrl(), usersBlogsCall);
        QCOMPARE(odd.status, 200);
        QCOMPARE(odd.body, QByteArray("\xEF\xBB\xBF odd"));
        // With the queue used up, the third call gets the real answer again.
        QVERIFY(post(sandbox.rpcUrl(), usersBlogsCall).body.contains("Sandbox Journal"));

        // withStatus changes only the status code; the body is still the real answer.
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::withStatus(503)));
        const HttpResult real = post(sandbox.rpcUrl(), usersBlogsCall);
        QCOMPARE(real.status, 503);
        QVERIFY(real.body.contains("Sandbox Journal"));

        // delayedBy holds back the real answer by the given milliseconds. The clock starts before
        // the call, so the elapsed time must reach at least 400.
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(400)));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(post(sandbox.rpcUrl(), usersBlogsCall).status, 200);
        QVERIFY(clock.elapsed() >= 400);
    }

    void goesAwayWithTheObject()
    {
        // The port is kept outside the inner scope so it can be probed after the server object is
        // destroyed. A failed connection within two seconds shows the port was closed.
        quint16 port = 0;
        {
            SandboxServer sandbox;
            QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
            port = sandbox.port();
        }
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        QVERIFY(!socket.waitForConnected(2000));
    }

    void reportsWhyItCouldNotStart()
    {
        SandboxServer::Options options;
        // A config file at a path that cannot exist makes startup fail, and the error string must
        // name that path.
        options.configFile = QStringLiteral("/nonexistent/sandbox.json");
        SandboxServer sandbox(options);
        QVERIFY(!sandbox.isRunning());
        QVERIFY2(sandbox.errorString().contains("/nonexistent/sandbox.json"),
                 qPrintable(sandbox.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestSandboxHelper)
#include "tst_helper.moc"
