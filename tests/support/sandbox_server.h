#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// Runs the sandbox blog server (quillora-sandbox) on a free port of
// 127.0.0.1 for one test, with its test control on, and stops it when the
// object goes. Check isRunning() (errorString() says why not) before use.
//
//     SandboxServer sandbox;
//     QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
//     sandbox.scriptNextAnswer(SandboxServer::Answer::replacing("<html>down</html>", 500));
//     ... point the client at sandbox.host(), sandbox.port(), sandbox.rpcPath() ...
//     QCOMPARE(sandbox.receivedRequests().size(), 1);
//
// The default sandbox has user "demo", password "demo" and the blogs "1"
// ("Sandbox Journal", with one post) and "2" ("Sandbox Notes", empty).
class SandboxServer {
public:
    struct Options {
        QString configFile; // users and blogs (JSON); empty for the default ones
        QString dataFolder; // keep the blogs there across restarts; empty for memory only
    };

    // The answer to the next request to `path`. With a body, that body goes
    // out instead of the real answer (status 200 unless given); without one
    // the real answer goes out, with `status` when given. The request is
    // carried out in both cases. delayMs holds the answer back.
    struct Answer {
        std::optional<QByteArray> body;
        std::optional<int> status;
        int delayMs = 0;
        QByteArray contentType = "text/xml; charset=UTF-8";
        QString path = QStringLiteral("/RPC2");

        static Answer replacing(const QByteArray& body, int status = 200);
        static Answer withStatus(int status);
        static Answer delayedBy(int delayMs);
    };

    struct Request {
        QByteArray method; // "POST", "GET", ...
        QString path;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The first header of that name, compared without regard to case.
        QByteArray header(const QByteArray& name) const;
    };

    explicit SandboxServer(const Options& options = {});
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    QString errorString() const { return m_error; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    QString rpcPath() const { return QStringLiteral("/RPC2"); }
    QUrl baseUrl() const;
    QUrl rpcUrl() const;
    QUrl blogUrl(const QString& blogId) const;

    // Answers queue up in order; false when the sandbox refused the script.
    bool scriptNextAnswer(const Answer& answer);
    bool clearScriptedAnswers();
    // Every request received so far, except those to the test control.
    QList<Request> receivedRequests();
    bool clearReceivedRequests();

    // Stops the sandbox now (for restart tests); the destructor does it too.
    void stop();

private:
    std::optional<QByteArray> control(const QByteArray& verb, const QString& path,
                                      const QByteArray& body = QByteArray());
    bool readPort();

    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
