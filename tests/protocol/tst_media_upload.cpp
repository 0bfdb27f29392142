/*
 * Tests TBlogger::NewMediaObject against a SandboxServer that init creates afresh for each test
 * and cleanup destroys. Local files go in one QTemporaryDir shared by all tests. A successful
 * upload is checked three ways: by fetching the returned URL and comparing bytes, by the recorded
 * request's Content-Length and first three parameters, and by the last progress callback. Refusals
 * and local read failures are told apart by the kind and message outcomeOf reports. A plain
 * QTcpServer that aborts once it has read more than 64 KiB checks what happens when a connection
 * is lost mid-upload.
 */
#include "blogger_test_support.h"

#include "platform/http_transport.h"
#include "protocol/tblogger.h"
#include "support/sandbox_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Blog id "1" is sent as the first parameter, as the upload test checks, and appears in the
// returned media URL.
const TBlog journal{"Sandbox Journal", "1", QString()};

// Bytes of every value, long enough to span several pieces of the encoder,
// and of a length the base64 of which needs padding.
QByteArray patterned(qsizetype size)
{
    // Byte i is (7i + i/251) mod 256; e.g. i=1 gives 7, and i=251 gives (1757+1) mod 256 = 222, so
    // the 251 term shifts the cycle and the pattern never repeats with a period of 256.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QString written(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    // An empty path means the file could not be opened or was written short; callers QVERIFY that
    // it is not empty.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

} // namespace

class TestMediaUpload : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new sandbox per test, so receivedRequests holds only this test's requests;
        // missingFileIsNamed relies on it being empty.
        m_sandbox = std::make_unique<SandboxServer>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        // m_folder lives as long as the test object, so every test writes into the same folder and
        // same-named files are overwritten.
        QVERIFY(m_folder.isValid());
        m_blogger = std::make_unique<TBlogger>(m_sandbox->host(), m_sandbox->port(),
                                               m_sandbox->rpcPath(), ClientSettings());
    }

    void cleanup()
    {
        // The client is released before the server it was made for, the reverse of creation order.
        m_blogger.reset();
        m_sandbox.reset();
    }

    void methodListNamesTheUpload()
    {
        const QStringList methods = m_blogger->ListMethods();
        QVERIFY(methods.contains("metaWeblog.newMediaObject"));
        QVERIFY(methods.contains("blogger.newPost"));
    }

    void uploadedBytesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // With no bytes, the progress values are not checked (see below), only the round trip.
        QTest::newRow("empty") << "empty.png" << QByteArray();
        QTest::newRow("one byte") << "one.png" << QByteArray("\x89", 1);
        // 200003 bytes leave a remainder of 2 when divided by 3, so the base64 ends in one padding
        // character; the 10-byte row leaves 1 and needs two.
        QTest::newRow("several pieces, padded") << "large.jpg" << patterned(200'003);
        // Markup characters in the name must come back unchanged in the URL and the download path.
        QTest::newRow("markup in the name") << "a&b<c>.png" << patterned(10);
    }

    void uploadedBytesComeBackUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = written(m_folder, "local.bin", bytes);
        QVERIFY(!path.isEmpty());
        // lastTotal starts at -1 so that a callback which never ran fails the comparison with the
        // body size.
        qint64 lastSent = 0;
        qint64 lastTotal = -1;
        const QString url = m_blogger->NewMediaObject(journal, "demo", "demo", name, "image/png",
                                                      path, [&](qint64 sent, qint64 total) {
                                                          lastSent = sent;
                                                          lastTotal = total;
                                                      });
        QCOMPARE(url, m_sandbox->baseUrl().toString() + "media/1/" + name);

        const SandboxServer::Request request = m_sandbox->receivedRequests().last();
        // The first three parameters are the blog id, the user name and the password, all sent as
        // strings.
        QCOMPARE(request.header("Content-Length").toLongLong(), request.body.size());
        QCOMPARE(paramsOf(request.body).mid(0, 3),
                 QStringList({"string:1", "string:demo", "string:demo"}));
        if (!bytes.isEmpty()) {
            // The last progress report covers the whole request body, not just the file, and ends
            // with sent equal to total.
            QCOMPARE(lastTotal, qint64(request.body.size()));
            QCOMPARE(lastSent, lastTotal);
        }

        HttpGetRequest get;
        get.url = url;
        // The download of the returned URL must equal the local file byte for byte, including the
        // empty case.
        QCOMPARE(HttpTransport::get(get), bytes);
    }

    void refusedUploadsSayWhy_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("blogId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "wrong"
                                        << "1"
                                        << "a.png"
                                        << "Incorrect username or password.";
        QTest::newRow("unknown blog") << "demo"
                                      << "9"
                                      << "a.png"
                                      << "Invalid blog ID.";
        // A name with "../" is refused by the server; like the other rows, it surfaces as a
        // "blogger" outcome with the server's text.
        QTest::newRow("name leaving the folder")
            << "demo"
            << "1"
            << "../a.png"
            << "Could not write file ../a.png: the name is not allowed.";
    }

    void refusedUploadsSayWhy()
    {
        QFETCH(QString, password);
        QFETCH(QString, blogId);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString path = written(m_folder, "a.png", patterned(100));
        // Only the blog id matters here; the name and the third field are left empty.
        const TBlog blog{"", blogId, ""};
        const CallOutcome outcome = outcomeOf(
            [&] { m_blogger->NewMediaObject(blog, "demo", password, name, "image/png", path); });
        QCOMPARE(outcome, (CallOutcome{"blogger", message}));
    }

    void missingFileIsNamed()
    {
        // gone.png is never written, so reading it must fail locally.
        const QString path = m_folder.filePath("gone.png");
        const CallOutcome outcome = outcomeOf(
            [&] { m_blogger->NewMediaObject(journal, "demo", "demo", "gone.png", "", path); });
        QCOMPARE(outcome.kind, QString("general"));
        QVERIFY2(outcome.message.startsWith(path + " cannot be read"), qPrintable(outcome.message));
        // Nothing reached the sandbox: the unreadable file is reported before any request is sent.
        QVERIFY(m_sandbox->receivedRequests().isEmpty());
    }

    // A server that goes away while the picture is on its way.
    void serverDyingMidUploadIsAnError()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        qint64 received = 0;
        // received is shared by every accepted connection; the socket aborts once more than 64 KiB
        // of the 4 MiB upload have arrived.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] {
                received += socket->readAll().size();
                if (received > 64 * 1024)
                    socket->abort();
            });
        });
        const QString path = written(m_folder, "big.png", patterned(4 * 1024 * 1024));
        TBlogger blogger("127.0.0.1", server.serverPort(), "/RPC2", ClientSettings());
        const CallOutcome outcome = outcomeOf(
            [&] { blogger.NewMediaObject(journal, "demo", "demo", "big.png", "", path); });
        QCOMPARE(outcome.kind, QString("general"));
        // The failure names the host the client was talking to.
        QVERIFY2(outcome.message.contains("127.0.0.1"), qPrintable(outcome.message));
        QVERIFY(received > 64 * 1024);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<SandboxServer> m_sandbox;
    std::unique_ptr<TBlogger> m_blogger;
};

QTEST_GUILESS_MAIN(TestMediaUpload)
#include "tst_media_upload.moc"
