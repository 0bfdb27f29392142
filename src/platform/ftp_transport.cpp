/*
 * Sends files to one FTP server with libcurl over a single logged-in connection. The work runs on
 * a worker thread while the caller's thread runs an event loop without user input. upload
 * initialises curl once per process. runOffThread runs sendAll, which drives one FtpSession: it
 * logs in, then stores each file in turn and reports status, file start and progress through the
 * transport's signals. The result has one entry per file, empty when the file arrived. After a
 * failed login, or after a failure that ends the session, each remaining file carries that
 * failure's text.
 */
#include "platform/ftp_transport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>
#include <functional>
#include <memory>
#include <mutex>

namespace {

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// "host" or "host:port" as the base of the transfer addresses.
QByteArray serverUrl(const QString& address)
{
    // Only a numeric tail after the last colon counts as a port. Example: "host:2121" gives host
    // "host" and port 2121. "host:abc" keeps the whole string as the host with port 21, and no
    // colon means port 21.
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool numbered = false;
    const int port = colon < 0 ? 21 : address.mid(colon + 1).toInt(&numbered);
    const QString host = numbered ? address.left(colon) : address;
    // Dots and hyphens are left as they are, so ordinary host names stay readable while any other
    // character is percent-encoded.
    return "ftp://" + QUrl::toPercentEncoding(host.trimmed(), ".-") + ":" +
           QByteArray::number(numbered ? port : 21) + "/";
}

// Failures after which nothing more can go over the connection.
bool endsTheSession(CURLcode code)
{
    // Remote refusals and local read errors concern one file, so the loop goes on to the next
    // file; any other code, timeouts and a refused login included, is taken to leave the
    // connection unusable.
    return code != CURLE_UPLOAD_FAILED && code != CURLE_REMOTE_ACCESS_DENIED &&
           code != CURLE_REMOTE_FILE_NOT_FOUND && code != CURLE_READ_ERROR;
}

// One logged-in connection, used from the worker thread only.
class FtpSession {
public:
    FtpSession(const FtpServer& server, FtpTransport& reporter)
        : m_server(server)
        , m_reporter(reporter)
        , m_base(serverUrl(server.address))
        , m_user(server.user.toUtf8())
        , m_password(server.password.toUtf8())
        , m_caFile(server.caFile.toLocal8Bit())
        , m_curl(curl_easy_init())
    {
        // NOSIGNAL stops curl from using signals for its timeouts, which matters off the main
        // thread; the empty proxy string turns off any proxy taken from the environment.
        CURL* curl = m_curl.get();
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorText);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
        // TLS whenever the server offers it; a certificate that does not
        // verify ends the session rather than falling back to plain text.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // With no CA file set, curl's default certificate store is used.
        if (!m_caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.constData());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server.totalTimeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    }

    // Connects and logs in without transferring anything; empty when done.
    QString login()
    {
        CURL* curl = m_curl.get();
        // NOBODY on the base URL makes curl connect and log in without listing or transferring
        // anything.
        curl_easy_setopt(curl, CURLOPT_URL, m_base.constData());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        // Logging in is part of connecting for curl: the connect limit holds.
        return perform(QString(),
                       qMin(m_server.connectTimeoutSeconds, m_server.totalTimeoutSeconds));
    }

    // Empty when the file arrived.
    QString store(int index, const FtpUpload& upload)
    {
        QFile file(upload.localPath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("The file %1 cannot be read: %2")
                .arg(upload.localPath, file.errorString());
        // readFile and reportProgress read these members while curl calls back during perform;
        // m_file points at a local and is cleared once perform returns.
        m_index = index;
        m_file = &file;
        m_size = file.size();
        // -1 differs from every permille, so the first callback always reports, even at zero bytes
        // sent.
        m_lastPermille = -1;
        // Slashes are kept, so a name with folders stays a path under the server root; spaces and
        // other characters are percent-encoded.
        const QByteArray url = m_base + QUrl::toPercentEncoding(upload.remoteName, "/");
        CURL* curl = m_curl.get();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        // login left NOBODY set on the shared handle, so it is cleared here before the upload.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_size));
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, this);
        // Progress callbacks run only for uploads; login turned them off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const QString error = perform(upload.remoteName, m_server.totalTimeoutSeconds);
        m_file = nullptr;
        return error;
    }

    bool ended() const { return m_ended; }

private:
    static size_t readFile(char* buffer, size_t size, size_t count, void* data)
    {
        auto* session = static_cast<FtpSession*>(data);
        const qint64 read = session->m_file->read(buffer, qint64(size * count));
        // A negative read aborts the transfer; a return of 0 tells curl the file has ended.
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    static int reportProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
    {
        auto* session = static_cast<FtpSession*>(data);
        // Every thousandth is enough for a progress bar and keeps the
        // waiting thread's queue short.
        const int permille = session->m_size > 0 ? int(sent * 1000 / session->m_size) : 1000;
        if (permille != session->m_lastPermille) {
            session->m_lastPermille = permille;
            // Emitted on the worker thread; receivers living in the caller's thread get it through
            // the queue.
            emit session->m_reporter.fileProgress(session->m_index, sent, session->m_size);
        }
        // A non-zero return would abort the transfer.
        return 0;
    }

    // `limitSeconds` is the time limit that applies, for the message.
    QString perform(const QString& remoteName, int limitSeconds)
    {
        // Cleared so that a failure without text from curl falls back to curl_easy_strerror in
        // failureText.
        m_errorText[0] = '\0';
        const CURLcode code = curl_easy_perform(m_curl.get());
        if (code == CURLE_OK)
            return QString();
        // Set only on failure and never reset, so once ended the session stays ended.
        m_ended = endsTheSession(code);
        return failureText(code, remoteName, limitSeconds);
    }

    QString failureText(CURLcode code, const QString& remoteName, int limitSeconds) const
    {
        const QString detail =
            QString::fromUtf8(m_errorText[0] ? m_errorText : curl_easy_strerror(code));
        const QString& server = m_server.address;
        curl_off_t connectTime = 0;
        // A zero connect time tells a timeout before the connection was made from one after it.
        curl_easy_getinfo(m_curl.get(), CURLINFO_CONNECT_TIME_T, &connectTime);
        switch (code) {
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("The FTP server %1 refused the login of %2.")
                .arg(server, m_server.user);
        case CURLE_OPERATION_TIMEDOUT:
            // Example: with limits of 10 and 60 seconds, a timeout before connecting reports 10, a
            // stalled upload reports 60, and a login that stalls after connecting reports 10.
            if (connectTime == 0)
                return QStringLiteral("Could not connect to %1 within %2 seconds.")
                    .arg(server)
                    .arg(m_server.connectTimeoutSeconds);
            return QStringLiteral("The FTP server %1 did not answer within %2 seconds.")
                .arg(server)
                .arg(limitSeconds);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("The secure connection to %1 could not be verified: %2")
                .arg(server, detail);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("Could not connect to %1: %2").arg(server, detail);
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return QStringLiteral("The FTP server %1 did not store %2: %3")
                .arg(server, remoteName, detail);
        default:
            return QStringLiteral("The transfer to %1 failed: %2").arg(server, detail);
        }
    }

    const FtpServer& m_server;
    FtpTransport& m_reporter;
    const QByteArray m_base;
    const QByteArray m_user;
    const QByteArray m_password;
    const QByteArray m_caFile;
    std::unique_ptr<CURL, CurlHandleDeleter> m_curl;
    // curl writes its failure text here; the buffer must hold CURL_ERROR_SIZE bytes.
    char m_errorText[CURL_ERROR_SIZE] = {};
    QFile* m_file = nullptr;
    qint64 m_size = 0;
    int m_index = 0;
    int m_lastPermille = -1;
    bool m_ended = false;
};

// Keeps the calling thread's windows painted while `work` runs.
void runOffThread(const std::function<void()>& work)
{
    // Without an application object there is no event loop to keep going, so the work runs on the
    // calling thread.
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create(work));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Clicks and keys are not processed while the loop runs, but paints and queued signals, the
    // worker's included, are.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop may quit as soon as finished is emitted; wait makes sure the thread has stopped
    // before the unique_ptr deletes it.
    worker->wait();
}

// Logs in and stores the files over one connection, which closes on return.
QStringList sendAll(const FtpServer& server, const QList<FtpUpload>& files, FtpTransport& reporter)
{
    FtpSession session(server, reporter);
    emit reporter.statusChanged(QStringLiteral("Connecting to %1").arg(server.address));
    const QString loginError = session.login();
    if (!loginError.isEmpty()) {
        emit reporter.statusChanged(loginError);
        // Each file gets the login message, so the list still has one entry per file.
        return QStringList(files.size(), loginError);
    }
    emit reporter.statusChanged(QStringLiteral("Logged in as %1").arg(server.user));
    QStringList errors;
    QString lastError;
    for (int i = 0; i < files.size(); ++i) {
        if (session.ended()) {
            // Files after a session-ending failure are not tried and get that failure's text.
            errors << QStringLiteral("Not sent: %1").arg(lastError);
            continue;
        }
        const QString& name = files[i].remoteName;
        emit reporter.fileStarted(i);
        emit reporter.statusChanged(QStringLiteral("Sending %1").arg(name));
        lastError = session.store(i, files[i]);
        emit reporter.statusChanged(lastError.isEmpty() ? QStringLiteral("Sent %1").arg(name)
                                                        : lastError);
        errors << lastError;
    }
    return errors;
}

} // namespace

QStringList FtpTransport::upload(const FtpServer& server, const QList<FtpUpload>& files)
{
    static std::once_flag curlReady;
    // call_once runs curl_global_init once per process, even when uploads start from several
    // threads, and before any session calls curl_easy_init.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    QStringList errors;
    // errors is captured by reference and written on the worker; it is read only after
    // runOffThread has waited for the thread.
    runOffThread([&] { errors = sendAll(server, files, *this); });
    // Emitted after the session, and with it the connection, has been destroyed.
    emit statusChanged(QStringLiteral("Disconnected from %1").arg(server.address));
    return errors;
}
