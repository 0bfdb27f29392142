#include "platform/ftp_transport.h"
#include "protocol/test_certificates.h"
#include "support/ftp_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// FTP uploads against a real FTP server on 127.0.0.1, plain and with TLS.
class FtpTransportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void storesFilesByteForByte_data();
    void storesFilesByteForByte();
    void replacesAFileOfTheSameName();
    void loginWithoutFilesSendsNothing();
    void refusedLoginSendsNothing();
    void certificateNotTrustedEndsBeforeTheLogin();
    void unreadableOrRefusedFileDoesNotStopTheOthers();
    void serverThatStopsAnswering_data();
    void serverThatStopsAnswering();
    void portDefaultsTo21();
    void reportsProgressOfALargeFile();

private:
    QString localFile(const QString& name, const QByteArray& content);
    FtpServer serverOf(const TestFtpServer& ftp) const;

    QTemporaryDir m_local;
    // Held by pointer so the certificates are created in initTestCase rather than when the test
    // object is constructed.
    std::unique_ptr<TestCertificates> m_certificates;
};

void FtpTransportTest::initTestCase()
{
    m_certificates = std::make_unique<TestCertificates>();
}

// Writes the content under the temporary folder, making any sub-folders in `name` first, and
// returns the full path.
QString FtpTransportTest::localFile(const QString& name, const QByteArray& content)
{
    const QString path = m_local.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Copies the test server's address and login and trusts the shared CA, with limits of 5 s for
// connecting and 30 s in total that single tests lower.
FtpServer FtpTransportTest::serverOf(const TestFtpServer& ftp) const
{
    FtpServer server;
    server.address = ftp.address();
    server.user = ftp.user();
    server.password = ftp.password();
    server.caFile = m_certificates->caFile();
    server.connectTimeoutSeconds = 5;
    server.totalTimeoutSeconds = 30;
    return server;
}

void FtpTransportTest::storesFilesByteForByte_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("plain") << false;
    QTest::newRow("tls") << true;
}

void FtpTransportTest::storesFilesByteForByte()
{
    QFETCH(bool, tls);
    TestFtpServer::Options options;
    // The "tls" row gives the server a certificate and key, so TLS is used.
    if (tls)
        options = {m_certificates->serverCertificateFile(), m_certificates->serverKeyFile(), true};
    TestFtpServer ftp(options);
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    QVERIFY(ftp.makeFolder("htdocs/img"));
    // Every byte value, line ends included, must arrive unchanged.
    QByteArray binary;
    // 4096 bytes hold every byte value 0 to 255 sixteen times.
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i % 256));
    const QByteArray text("line one\r\nline two\nend\r");

    FtpTransport transport;
    const QStringList errors =
        transport.upload(serverOf(ftp), {{localFile("a b.png", binary), "htdocs/img/a b.png"},
                                         {localFile("b.txt", text), "htdocs/img/b.txt"}});

    // Two empty entries: both files stored.
    QCOMPARE(errors, QStringList({QString(), QString()}));
    QCOMPARE(ftp.files(), QStringList({"htdocs/img/a b.png", "htdocs/img/b.txt"}));
    QCOMPARE(ftp.fileContent("htdocs/img/a b.png"), binary);
    QCOMPARE(ftp.fileContent("htdocs/img/b.txt"), text);
    const QStringList commands = ftp.commands();
    QVERIFY2(commands.contains("TYPE I"), qPrintable(commands.join(", ")));
    QVERIFY(commands.contains("EPSV") || commands.contains("PASV"));
    QVERIFY(!commands.contains("APPE") &&
            commands.filter(QRegularExpression("^(PORT|EPRT)")).isEmpty());
    QCOMPARE(commands.contains("PROT P"), tls);
}

void FtpTransportTest::replacesAFileOfTheSameName()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    // The old file is longer than the new content, so any leftover tail of it would show in the
    // comparison.
    QFile old(ftp.rootPath() + "/pic.png");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older and longer picture");
    old.close();

    FtpTransport transport;
    const QStringList errors =
        transport.upload(serverOf(ftp), {{localFile("pic.png", "new"), "pic.png"}});

    QCOMPARE(errors, QStringList{QString()});
    QCOMPARE(ftp.fileContent("pic.png"), QByteArray("new"));
}

// With no files the transport still logs in and says QUIT, sends no STOR and returns an empty
// list; the status signal fires exactly three times.
void FtpTransportTest::loginWithoutFilesSendsNothing()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    FtpTransport transport;
    QSignalSpy statuses(&transport, &FtpTransport::statusChanged);

    QCOMPARE(transport.upload(serverOf(ftp), {}), QStringList());

    const QStringList commands = ftp.commands();
    QVERIFY2(commands.contains("USER media") && commands.contains("PASS"),
             qPrintable(commands.join(", ")));
    QVERIFY(commands.filter("STOR").isEmpty());
    // QTRY_VERIFY retries, since QUIT may reach the server only after upload has returned.
    QTRY_VERIFY(ftp.commands().contains("QUIT"));
    QStringList shown;
    for (const QList<QVariant>& status : statuses)
        shown << status.at(0).toString();
    QCOMPARE(shown, QStringList({"Connecting to " + ftp.address(), "Logged in as media",
                                 "Disconnected from " + ftp.address()}));
}

void FtpTransportTest::refusedLoginSendsNothing()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    FtpServer server = serverOf(ftp);
    // With a wrong password each file gets the same refusal message and nothing is stored.
    server.password = "wrong";

    FtpTransport transport;
    const QStringList errors = transport.upload(
        server, {{localFile("a.png", "a"), "a.png"}, {localFile("b.png", "b"), "b.png"}});

    const QString refused = "The FTP server " + ftp.address() + " refused the login of media.";
    QCOMPARE(errors, QStringList({refused, refused}));
    QVERIFY(ftp.files().isEmpty());
}

void FtpTransportTest::certificateNotTrustedEndsBeforeTheLogin()
{
    TestFtpServer ftp({m_certificates->serverCertificateFile(), m_certificates->serverKeyFile()});
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    FtpServer server = serverOf(ftp);
    // Without the CA the server's certificate cannot be verified, so the connection must end
    // before USER is sent.
    server.caFile.clear();

    FtpTransport transport;
    const QStringList errors = transport.upload(server, {{localFile("a.png", "a"), "a.png"}});

    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("The secure connection to " + ftp.address() +
                                  " could not be verified"),
             qPrintable(errors[0]));
    // The password never went out in the clear.
    QVERIFY2(ftp.commands().filter("USER").isEmpty(), qPrintable(ftp.commands().join(", ")));
    QVERIFY(ftp.files().isEmpty());
}

// Each file fails or succeeds on its own: a missing local file, a folder the server lacks, and a
// third file that is still stored.
void FtpTransportTest::unreadableOrRefusedFileDoesNotStopTheOthers()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    const QString missing = m_local.filePath("missing.png");

    FtpTransport transport;
    const QStringList errors =
        transport.upload(serverOf(ftp), {{missing, "missing.png"},
                                         {localFile("c.png", "c"), "nofolder/c.png"},
                                         {localFile("d.png", "d"), "d.png"}});

    QCOMPARE(errors.size(), 3);
    QVERIFY2(errors[0].startsWith("The file " + missing + " cannot be read"),
             qPrintable(errors[0]));
    QVERIFY2(
        errors[1].startsWith("The FTP server " + ftp.address() + " did not store nofolder/c.png"),
        qPrintable(errors[1]));
    QCOMPARE(errors[2], QString());
    QCOMPARE(ftp.files(), QStringList{"d.png"});
}

void FtpTransportTest::serverThatStopsAnswering_data()
{
    QTest::addColumn<TestFtpServer::Stall>("stall");
    QTest::addColumn<QString>("firstError");
    QTest::addColumn<QString>("secondError");
    // Logging in has the connect limit (2 seconds), a file the total one (3).
    const QString silent = "The FTP server %1 did not answer within %2 seconds.";
    QTest::newRow("at the greeting")
        << TestFtpServer::Stall::AtGreeting << silent.arg("%1", "2") << silent.arg("%1", "2");
    QTest::newRow("at the first file") << TestFtpServer::Stall::AtStore << silent.arg("%1", "3")
                                       << "Not sent: " + silent.arg("%1", "3");
}

void FtpTransportTest::serverThatStopsAnswering()
{
    QFETCH(TestFtpServer::Stall, stall);
    QFETCH(QString, firstError);
    QFETCH(QString, secondError);
    // Only the stall option is set; the server is otherwise as default.
    TestFtpServer ftp({.stall = stall});
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    FtpServer server = serverOf(ftp);
    server.connectTimeoutSeconds = 2;
    server.totalTimeoutSeconds = 3;

    FtpTransport transport;
    const QStringList errors = transport.upload(
        server, {{localFile("a.png", "a"), "a.png"}, {localFile("b.png", "b"), "b.png"}});

    QCOMPARE(errors, QStringList({firstError.arg(ftp.address()), secondError.arg(ftp.address())}));
    QVERIFY(ftp.files().isEmpty());
}

void FtpTransportTest::portDefaultsTo21()
{
    FtpServer server;
    server.address = "127.0.0.1";
    server.user = "media";
    server.connectTimeoutSeconds = 5;

    FtpTransport transport;
    const QStringList failed = transport.upload(server, {{localFile("a.png", "a"), "a.png"}});
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed[0].startsWith("Could not connect to 127.0.0.1: ") &&
                 failed[0].contains("port 21"),
             qPrintable(failed[0]));
}

void FtpTransportTest::reportsProgressOfALargeFile()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    // 16 MiB makes the transfer span several progress reports.
    const QByteArray large(16 * 1024 * 1024, 'x');
    const qint64 size = large.size();
    FtpTransport transport;
    QSignalSpy started(&transport, &FtpTransport::fileStarted);
    QList<std::pair<int, qint64>> progress;
    QObject receiver;
    connect(&transport, &FtpTransport::fileProgress, &receiver,
            [&](int index, qint64 sent, qint64 total) {
                // Reports for index 0 must give a total of 1 byte, the size of small.png; reports
                // for the large file must give its full size.
                QCOMPARE(total, index == 0 ? qint64(1) : size);
                progress.append({index, sent});
            });

    const QStringList errors =
        transport.upload(serverOf(ftp), {{localFile("small.png", "s"), "small.png"},
                                         {localFile("large.bin", large), "large.bin"}});

    QCOMPARE(errors, QStringList({QString(), QString()}));
    QCOMPARE(started.size(), 2);
    // The second fileStarted carries index 1, the large file.
    QCOMPARE(started[1].at(0).toInt(), 1);
    // The last report has all bytes of the large file sent.
    QCOMPARE(progress.last(), std::make_pair(1, size));
    // At least one report must fall strictly between 0 and the full size, proving progress is
    // reported during the transfer and not only at its end.
    const bool midway = std::any_of(progress.begin(), progress.end(), [&](const auto& step) {
        return step.first == 1 && step.second > 0 && step.second < size;
    });
    QVERIFY(midway);
    QCOMPARE(ftp.fileContent("large.bin").size(), size);
}

QTEST_MAIN(FtpTransportTest)
#include "tst_ftp_transport.moc"
