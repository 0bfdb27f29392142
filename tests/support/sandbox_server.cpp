/*
 * Drives the quillora-sandbox blog server as a child process for one test. The constructor starts
 * it on a port it picks itself and reads that port from its first line; stop() and the destructor
 * end it and zero the port. Scripting answers and reading or clearing received requests all go
 * through control(), a blocking HTTP request to the sandbox's /control endpoints that fails
 * without a network call once the sandbox is not running. Failures of control requests are kept in
 * m_error, like start failures.
 */
#include "support/sandbox_server.h"

#include "support/listening_port.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// Wait for the sandbox to exit, after terminate and again after kill.
constexpr int startTimeoutMs = 10000;
// Upper bound on one test-control request.
constexpr int controlTimeoutMs = 10000;

} // namespace

// A linear search returning the first name that matches without regard to case; no such header
// gives an empty array, as does a header whose value is empty.
QByteArray SandboxServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

// Both body and status are set, so the sandbox sends this body instead of the real answer.
SandboxServer::Answer SandboxServer::Answer::replacing(const QByteArray& body, int status)
{
    Answer answer;
    answer.body = body;
    answer.status = status;
    return answer;
}

// Only a status, so the real body goes out with that status.
SandboxServer::Answer SandboxServer::Answer::withStatus(int status)
{
    Answer answer;
    answer.status = status;
    return answer;
}

// Neither body nor status, so the real answer goes out unchanged after the delay.
SandboxServer::Answer SandboxServer::Answer::delayedBy(int delayMs)
{
    Answer answer;
    answer.delayMs = delayMs;
    return answer;
}

SandboxServer::SandboxServer(const Options& options)
{
    // Port 0 lets the sandbox choose a free port, which it then prints; --test-control turns on
    // the /control endpoints this class uses.
    QStringList arguments{"--port", "0", "--test-control"};
    if (!options.configFile.isEmpty())
        arguments << "--config" << options.configFile;
    if (!options.dataFolder.isEmpty())
        arguments << "--data" << options.dataFolder;
#ifdef Q_OS_LINUX
    // A test that crashes must not leave its sandbox running.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_process.start(QStringLiteral(QUILLORA_SANDBOX_EXECUTABLE), arguments);
    // stop() zeroes the port, so isRunning() is false while m_error keeps the reason.
    if (!readPort())
        stop();
}

SandboxServer::~SandboxServer()
{
    stop();
}

bool SandboxServer::readPort()
{
    // Only the start of the line is matched, so whatever follows the slash is ignored.
    static const QRegularExpression portLine(
        QStringLiteral("^Listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    return readListeningPort(m_process, portLine, QStringLiteral("quillora-sandbox"), m_port,
                             m_error);
}

void SandboxServer::stop()
{
    // The port is zeroed first so isRunning() turns false even when the process has already
    // exited.
    m_port = 0;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(startTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(startTimeoutMs);
    }
}

QUrl SandboxServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl SandboxServer::rpcUrl() const
{
    return baseUrl().resolved(QUrl(rpcPath()));
}

QUrl SandboxServer::blogUrl(const QString& blogId) const
{
    return baseUrl().resolved(QUrl(QStringLiteral("/blogs/%1/").arg(blogId)));
}

bool SandboxServer::scriptNextAnswer(const Answer& answer)
{
    // Path, delay and content type always go; the body is sent in base64 because JSON text cannot
    // carry arbitrary bytes.
    QJsonObject script{{"path", answer.path},
                       {"delayMs", answer.delayMs},
                       {"contentType", QString::fromUtf8(answer.contentType)}};
    if (answer.body)
        script.insert("bodyBase64", QString::fromLatin1(answer.body->toBase64()));
    // An unset status is left out of the script, so the sandbox keeps the real status.
    if (answer.status)
        script.insert("status", *answer.status);
    return control("POST", QStringLiteral("/control/next-answer"), QJsonDocument(script).toJson())
        .has_value();
}

bool SandboxServer::clearScriptedAnswers()
{
    return control("DELETE", QStringLiteral("/control/next-answer")).has_value();
}

QList<SandboxServer::Request> SandboxServer::receivedRequests()
{
    QList<Request> requests;
    // When the control request fails the list is empty and m_error says why.
    const std::optional<QByteArray> listing = control("GET", QStringLiteral("/control/requests"));
    if (!listing)
        return requests;
    // A reply that is not a JSON array gives an empty array and so an empty list.
    for (const QJsonValue& entry : QJsonDocument::fromJson(*listing).array()) {
        const QJsonObject object = entry.toObject();
        Request request;
        request.method = object.value("method").toString().toLatin1();
        request.path = object.value("path").toString();
        request.body = QByteArray::fromBase64(object.value("bodyBase64").toString().toLatin1());
        // Each header arrives as a two-element array of name and value.
        for (const QJsonValue& header : object.value("headers").toArray()) {
            request.headers.append({header.toArray().at(0).toString().toLatin1(),
                                    header.toArray().at(1).toString().toLatin1()});
        }
        requests.append(request);
    }
    return requests;
}

bool SandboxServer::clearReceivedRequests()
{
    return control("DELETE", QStringLiteral("/control/requests")).has_value();
}

// One request to the test control, waited for; nothing on any failure.
std::optional<QByteArray> SandboxServer::control(const QByteArray& verb, const QString& path,
                                                 const QByteArray& body)
{
    // A stopped sandbox gives nothing at once and leaves m_error as it was.
    if (!isRunning())
        return std::nullopt;
    QNetworkAccessManager manager;
    // Without this a system proxy could take the loopback requests.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(baseUrl().resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The reply is declared after the manager, so it is deleted first when the function returns.
    const std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, verb, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whichever comes first, the reply finishing or the timeout, ends the loop; both are tied to
    // the loop so neither fires after it is gone.
    QTimer::singleShot(controlTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    std::optional<QByteArray> result;
    // An unfinished reply here means the timeout ended the wait; it counts as a failure like a
    // network error.
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        result = reply->readAll();
    else
        m_error = QStringLiteral("test control %1 %2 failed: %3")
                      .arg(QString::fromLatin1(verb), path, reply->errorString());
    return result;
}
