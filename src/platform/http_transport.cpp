#include "platform/http_transport.h"

#include "platform/general_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

struct Outcome {
    qint64 maxBodyBytes = 0;
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    QString curlMessage;
    long status = 0;
    QByteArray statusLine;
    QByteArray body;
    bool connected = false;
};

// Returning less than was given makes curl stop the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* outcome = static_cast<Outcome*>(target);
    const qsizetype length = qsizetype(size * count);
    if (outcome->body.size() + length > outcome->maxBodyBytes) {
        outcome->tooLarge = true;
        return 0;
    }
    outcome->body.append(data, length);
    return size * count;
}

// Every answer of the exchange (a proxy's 407, a server's 401, the final one)
// begins with a status line; only the body of the last answer is kept.
size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* outcome = static_cast<Outcome*>(target);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        outcome->statusLine = line;
        outcome->body.clear();
    }
    return size * count;
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::unique_ptr<curl_slist, HeaderListDeleter> headerList(const HttpPostRequest& request)
{
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).constData());
    // A body is sent at once, never after a "100 Continue".
    list = curl_slist_append(list, "Expect:");
    return std::unique_ptr<curl_slist, HeaderListDeleter>(list);
}

void setProxy(CURL* curl, const std::optional<HttpProxy>& proxy, QByteArray& user,
              QByteArray& password)
{
    if (!proxy) {
        // The empty text also keeps proxies named in the environment out.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    }
    const QByteArray server = proxy->server.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, server.constData());
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxy->port));
    user = proxy->user.toUtf8();
    password = proxy->password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.constData());
    // Credentials go out only after the proxy asks for them.
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
}

Outcome transfer(const HttpPostRequest& request)
{
    Outcome outcome;
    outcome.maxBodyBytes = request.maxAnswerBytes;
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    CURL* curl = handle.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.userName.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();
    QByteArray proxyUser;
    QByteArray proxyPassword;
    const auto headers = headerList(request);

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    // The user name is offered only to a server that demands authentication.
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.totalTimeoutSeconds));
    // An answer that announces its length is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &outcome);
    setProxy(curl, request.proxy, proxyUser, proxyPassword);

    outcome.code = curl_easy_perform(curl);
    outcome.tooLarge = outcome.tooLarge || outcome.code == CURLE_FILESIZE_EXCEEDED;
    outcome.curlMessage =
        QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(outcome.code));
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    outcome.connected = connectTime > 0;
    return outcome;
}

QString hostOf(const QString& url)
{
    const QUrl parsed(url);
    return parsed.port() < 0 ? parsed.host() : parsed.host() + ":" + QString::number(parsed.port());
}

QString failureText(const HttpPostRequest& request, const Outcome& outcome)
{
    if (outcome.tooLarge)
        return QString("The server %1 sent an answer larger than %2 bytes.")
            .arg(hostOf(request.url))
            .arg(request.maxAnswerBytes);
    switch (outcome.code) {
    case CURLE_OPERATION_TIMEDOUT:
        if (!outcome.connected)
            return QString("Could not connect to %1 within %2 seconds.")
                .arg(hostOf(request.url))
                .arg(request.connectTimeoutSeconds);
        return QString("The server %1 did not answer within %2 seconds.")
            .arg(hostOf(request.url))
            .arg(request.totalTimeoutSeconds);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QString("The secure connection to %1 could not be verified: %2")
            .arg(hostOf(request.url), outcome.curlMessage);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return QString("Could not connect to %1: %2").arg(hostOf(request.url), outcome.curlMessage);
    default:
        return QString("The request to %1 failed: %2").arg(request.url, outcome.curlMessage);
    }
}

// Keeps the calling thread's windows painted while the transfer runs.
Outcome transferOffThread(const HttpPostRequest& request)
{
    if (!QCoreApplication::instance())
        return transfer(request);
    Outcome outcome;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = transfer(request); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    return outcome;
}

} // namespace

QByteArray HttpTransport::post(const HttpPostRequest& request)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Outcome outcome = transferOffThread(request);
    if (outcome.code != CURLE_OK)
        throw GeneralError(failureText(request, outcome));
    if (outcome.status < 200 || outcome.status > 299) {
        const QString reason = QString::fromLatin1(outcome.statusLine).section(' ', 2);
        throw GeneralError(QString("The server answered with HTTP status %1 %2 (%3)")
                               .arg(outcome.status)
                               .arg(reason, request.url)
                               .simplified());
    }
    return outcome.body;
}
