#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server (pyftpdlib, tests/support/ftp_server.py) on a free port
// of 127.0.0.1 for one test, with the user "media", password "secret" and a
// folder of its own as that user's root; stopped when the object goes.
// Check isRunning() (errorString() says why not) before use.
//
//     TestCertificates certificates;
//     TestFtpServer ftp({.certFile = certificates.serverCertificateFile(),
//                        .keyFile = certificates.serverKeyFile(), .requireTls = true});
//     QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
//     ... upload to ftp.address() ...
//     QCOMPARE(ftp.fileContent("img/a.png"), expected);
class TestFtpServer {
public:
    // Where the server stops answering, like a server that hangs.
    enum class Stall { Never, AtGreeting, AtStore };

    struct Options {
        // With both, the server offers explicit TLS.
        QString certFile = {};
        QString keyFile = {};
        // Clients that do not take TLS on both connections are refused.
        bool requireTls = false;
        Stall stall = Stall::Never;
    };

    TestFtpServer();
    explicit TestFtpServer(const Options& options);
    ~TestFtpServer();
    TestFtpServer(const TestFtpServer&) = delete;
    TestFtpServer& operator=(const TestFtpServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    QString errorString() const { return m_error; }

    // "127.0.0.1:<port>", as a user writes a server on another port.
    QString address() const;
    QString user() const { return QStringLiteral("media"); }
    QString password() const { return QStringLiteral("secret"); }
    // The user's root folder on disk.
    QString rootPath() const { return m_root.path(); }
    // Makes a folder under the root (the server creates none itself).
    bool makeFolder(const QString& relativePath) const;
    // The bytes of a file under the root; empty when there is none.
    QByteArray fileContent(const QString& relativePath) const;
    // Every file under the root, relative to it, sorted.
    QStringList files() const;
    // The commands received so far, one a line, without arguments of PASS.
    QStringList commands() const;

private:
    bool readPort();

    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
