#pragma once

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <memory>

// A throwaway certificate authority and a server certificate it signed,
// made with the openssl tool for one test run.
class TestCertificates {
public:
    // The server certificate names the host given (an IP address).
    explicit TestCertificates(const QString& serverAddress = "127.0.0.1")
    {
        run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", path("ca.key"), "-out", caFile(), "-days", "2", "-subj",
             "/CN=Quillora Test CA"});
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", path("server.key"), "-out", path("server.csr"), "-subj",
             "/CN=" + serverAddress});
        QFile extensions(path("server.ext"));
        extensions.open(QIODevice::WriteOnly);
        extensions.write("subjectAltName=IP:" + serverAddress.toLatin1() + "\n");
        extensions.close();
        run({"x509", "-req", "-in", path("server.csr"), "-CA", caFile(), "-CAkey", path("ca.key"),
             "-CAcreateserial", "-out", path("server.crt"), "-days", "2", "-extfile",
             path("server.ext")});
    }

    QString caFile() const { return path("ca.crt"); }
    // The server's certificate and key as PEM files, for servers run as processes.
    QString serverCertificateFile() const { return path("server.crt"); }
    QString serverKeyFile() const { return path("server.key"); }

    // A TLS server presenting the server certificate.
    std::unique_ptr<QSslServer> server() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate::fromPath(path("server.crt")).value(0));
        QFile key(path("server.key"));
        key.open(QIODevice::ReadOnly);
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(configuration);
        return server;
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void run(const QStringList& arguments) const
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", arguments);
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            qFatal("openssl %s failed: %s", qPrintable(arguments.join(' ')),
                   openssl.readAll().constData());
    }

    QTemporaryDir m_dir;
};
