/*
 * Carries out single HTTP POST and GET exchanges with libcurl's easy interface, using a new handle
 * and connection for each call. Each public method calls startCurl. postTransfer or getTransfer
 * then sets its method's options on a fresh handle and runs the exchange through perform inside
 * transferOffThread, so curl works on a worker thread while the caller's event loop spins. perform
 * gathers the status line, redirect target, body and error into an Outcome through the header and
 * write callbacks, and requireSuccess or failureText turn that Outcome into a GeneralError.
 * Progress and connection steps come from curl's callbacks on the worker thread and are queued to
 * an object living on the calling thread.
 */
#include "platform/http_transport.h"

#include "platform/general_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// What one exchange left behind, filled by the callbacks while curl runs and by perform
// afterwards; maxBodyBytes is copied in before the transfer so appendBody can check it.
struct Outcome {
    qint64 maxBodyBytes = 0;
    // Set when the body passed the limit, either by appendBody or by curl's own announced-size
    // check; failureText looks at it before the curl code.
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    QString curlMessage;
    long status = 0;
    // The status line of the latest answer, whose reason phrase requireSuccess quotes.
    QByteArray statusLine;
    QByteArray location; // of the last answer, where it redirects
    QByteArray body;
    // Derived from a nonzero connect time; it tells a timeout while connecting from one after the
    // connection stood.
    bool connected = false;
};

// Returning less than was given makes curl stop the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* outcome = static_cast<Outcome*>(target);
    const qsizetype length = qsizetype(size * count);
    // Example: with a limit of 100 and 90 bytes kept, a 20-byte chunk makes 110, so nothing is
    // appended, tooLarge is set and curl ends with a write error that failureText reports as too
    // large.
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
    // trimmed() drops the CRLF that ends each header line.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // A new status line starts a new answer, so the redirect target and any body of an earlier
    // answer, such as a 401's page, are dropped.
    if (line.startsWith("HTTP/")) {
        outcome->statusLine = line;
        outcome->location.clear();
        outcome->body.clear();
    } else if (line.toLower().startsWith("location:")) {
        // Matched case-insensitively; "Location: /next" keeps "/next" exactly as the server wrote
        // it, relative or not.
        outcome->location = line.mid(qsizetype(sizeof("location:") - 1)).trimmed();
    }
    // Returning the full length lets curl go on reading headers.
    return size * count;
}

// Let unique_ptr free the curl handle and the header list on every return path of a transfer.
struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::unique_ptr<curl_slist, HeaderListDeleter>
headerList(const QList<QPair<QByteArray, QByteArray>>& headers)
{
    // Each pair becomes one "Name: value" line; curl uses the list during the transfer, so callers
    // keep the returned pointer alive until perform returns.
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers)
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
    // The proxy strings go into byte arrays owned by the caller, which postTransfer keeps alive
    // until perform returns.
    user = proxy->user.toUtf8();
    password = proxy->password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.constData());
    // Credentials go out only after the proxy asks for them.
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
}

// What every exchange shares, whatever its method.
struct Exchange {
    QString url;
    int connectTimeoutSeconds = 0;
    int totalTimeoutSeconds = 0;
    qint64 maxAnswerBytes = 0;
    QString caFile;
};

// Serves both request types, since HttpPostRequest and HttpGetRequest have these fields under the
// same names.
template <typename Request> Exchange exchangeOf(const Request& request)
{
    return {request.url, request.connectTimeoutSeconds, request.totalTimeoutSeconds,
            request.maxAnswerBytes, request.caFile};
}

// Runs the exchange on a handle that already carries its method's options.
Outcome perform(CURL* curl, const Exchange& exchange)
{
    Outcome outcome;
    outcome.maxBodyBytes = exchange.maxAnswerBytes;
    // A stack buffer handed to curl for its detail text; it is detached from the handle again
    // before this function returns and the buffer goes out of scope.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = exchange.url.toUtf8();
    const QByteArray caFile = exchange.caFile.toLocal8Bit();

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps curl from using signals, since it runs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Together with FORBID_REUSE, gives each exchange a connection of its own, opened and closed
    // within the call.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty caFile leaves curl's certificate settings as they are.
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // curl reads a zero timeout as no limit, so a request that gives zero runs without that limit.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(exchange.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(exchange.totalTimeoutSeconds));
    // An answer that announces its length is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(exchange.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &outcome);

    outcome.code = curl_easy_perform(curl);
    // Both ways of running over the limit are folded into tooLarge.
    outcome.tooLarge = outcome.tooLarge || outcome.code == CURLE_FILESIZE_EXCEEDED;
    outcome.curlMessage =
        QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(outcome.code));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    // The status of the last answer, or 0 when none arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    outcome.connected = connectTime > 0;
    return outcome;
}

size_t readBody(char* buffer, size_t size, size_t count, void* source)
{
    const qint64 given = static_cast<HttpBodySource*>(source)->read(buffer, qint64(size * count));
    // A negative count from the source aborts the transfer, which failureText then reports with
    // the generic text.
    return given < 0 ? CURL_READFUNC_ABORT : size_t(given);
}

int rewindBody(void* source, curl_off_t offset, int origin)
{
    // Only a seek back to the first byte is supported; curl is told that any other seek cannot be
    // done.
    if (offset != 0 || origin != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<HttpBodySource*>(source)->rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

using SentReport = std::function<void(qint64, qint64)>;

// curl passes the download counts first and the upload counts last, and only the upload pair is
// reported; returning 0 lets the transfer go on.
int reportSent(void* report, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    (*static_cast<SentReport*>(report))(qint64(sent), qint64(total));
    return 0;
}

// Streams the body from its source, telling the progress to report.
void setBodySource(CURL* curl, HttpBodySource& source, SentReport& report)
{
    // Sets the announced body length from source.size, which must match what read() delivers.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(source.size));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, rewindBody);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &source);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportSent);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &report);
    // While NOPROGRESS stays set, curl never calls the progress function.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

Outcome postTransfer(const HttpPostRequest& request, SentReport& report)
{
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    CURL* curl = handle.get();
    const QByteArray user = request.userName.toUtf8();
    QByteArray proxyUser;
    QByteArray proxyPassword;
    const auto headers = headerList(request.headers);

    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The source is copied into this frame, whose address curl keeps as read and seek data until
    // perform returns.
    std::optional<HttpBodySource> source = request.bodySource;
    if (source) {
        setBodySource(curl, *source, report);
    } else {
        // curl reads request.body in place, so the request must outlive the transfer, which it
        // does because post waits for it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    // The user name is offered only to a server that demands authentication.
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    setProxy(curl, request.proxy, proxyUser, proxyPassword);
    return perform(curl, exchangeOf(request));
}

// Reports a download's connection steps from the transfer's thread.
struct StageHook {
    // report is installed by get() or getAnswer(); host names the server in the Connecting text.
    std::function<void(HttpStage, const QString&)> report;
    QString host;
    // Set by connectionMade, so get() reports Disconnected only after a connection stood.
    bool connected = false;
};

int socketOpened(void* target, curl_socket_t, curlsocktype)
{
    auto* hook = static_cast<StageHook*>(target);
    // Runs on the worker thread when curl opens a socket, before it connects.
    hook->report(HttpStage::Connecting, QString("Connecting to %1.").arg(hook->host));
    return CURL_SOCKOPT_OK;
}

// Called once the connection stands, before the request goes out.
int connectionMade(void* target, char*, char*, int, int)
{
    auto* hook = static_cast<StageHook*>(target);
    hook->connected = true;
    hook->report(HttpStage::Connected, QStringLiteral("Connected."));
    return CURL_PREREQFUNC_OK;
}

Outcome getTransfer(const HttpGetRequest& request, StageHook& hook)
{
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    CURL* curl = handle.get();
    QByteArray noProxyUser;
    QByteArray noProxyPassword;
    const auto headers = headerList({{"Accept", "text/html, */*"}});

    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // curl refuses any address whose scheme is not one of these three.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // The empty name turns the cookie engine on without reading a file.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // Reading a file makes no connection, though curl passes the same steps.
    if (!QUrl(request.url).isLocalFile()) {
        curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, socketOpened);
        curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &hook);
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, connectionMade);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, &hook);
    }
    // Passing no proxy sets the empty proxy text, so environment proxies are ignored as well.
    setProxy(curl, std::nullopt, noProxyUser, noProxyPassword);
    return perform(curl, exchangeOf(request));
}

QString hostOf(const QString& url)
{
    const QUrl parsed(url);
    return parsed.port() < 0 ? parsed.host() : parsed.host() + ":" + QString::number(parsed.port());
}

QString failureText(const Exchange& request, const Outcome& outcome)
{
    // An oversized answer is reported first, whatever curl code the transfer ended with.
    if (outcome.tooLarge)
        return QString("The server %1 sent an answer larger than %2 bytes.")
            .arg(hostOf(request.url))
            .arg(request.maxAnswerBytes);
    switch (outcome.code) {
    case CURLE_OPERATION_TIMEDOUT:
        // Example: a server that never accepts within 30 seconds times out with connected false
        // and gets the "Could not connect" text naming connectTimeoutSeconds.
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
        // The generic text names the whole url, not just the host.
        return QString("The request to %1 failed: %2").arg(request.url, outcome.curlMessage);
    }
}

// Keeps the calling thread's windows painted while the transfer runs.
Outcome transferOffThread(const std::function<Outcome()>& transfer)
{
    // Without an application object there is no event loop to spin, so the transfer runs on the
    // calling thread.
    if (!QCoreApplication::instance())
        return transfer();
    Outcome outcome;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = transfer(); }));
    // Connected before start, so a thread that ends at once still quits the loop; the queued
    // finished signal waits until exec runs.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Paint events and queued relay calls are handled, while clicks and keys stay queued.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Makes sure the thread has fully ended before outcome is read and the thread object is
    // deleted.
    worker->wait();
    return outcome;
}

void startCurl()
{
    static std::once_flag curlReady;
    // curl_global_init runs once per process, before the first handle is made, whichever method is
    // called first.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void requireSuccess(const Exchange& exchange, const Outcome& outcome)
{
    if (outcome.code != CURLE_OK)
        throw GeneralError(failureText(exchange, outcome));
    // Example: "HTTP/1.1 404 Not Found" gives status 404 and reason "Not Found"; a line with no
    // reason leaves a double space that simplified() collapses.
    if (outcome.status < 200 || outcome.status > 299) {
        const QString reason = QString::fromLatin1(outcome.statusLine).section(' ', 2);
        throw GeneralError(QString("The server answered with HTTP status %1 %2 (%3)")
                               .arg(outcome.status)
                               .arg(reason, exchange.url)
                               .simplified());
    }
}

} // namespace

QByteArray HttpTransport::post(const HttpPostRequest& request)
{
    startCurl();
    // Progress reaches the caller through its event loop, as a download's steps do.
    QObject relay;
    SentReport report = [&request, &relay, last = qint64(-1)](qint64 sent, qint64 total) mutable {
        // last starts at -1 so the first report goes out even with 0 sent; repeated calls with an
        // unchanged count are skipped.
        if (!request.bodySent || sent == last)
            return;
        last = sent;
        QMetaObject::invokeMethod(
            &relay, [&request, sent, total] { request.bodySent(sent, total); },
            Qt::QueuedConnection);
    };
    const Outcome outcome = transferOffThread([&] { return postTransfer(request, report); });
    requireSuccess(exchangeOf(request), outcome);
    return outcome.body;
}

QByteArray HttpTransport::get(const HttpGetRequest& request)
{
    startCurl();
    // Steps reported by the transfer's thread reach the caller through its
    // event loop, which runs while the caller waits.
    QObject relay;
    StageHook hook;
    hook.host = hostOf(request.url);
    hook.report = [&request, &relay](HttpStage stage, const QString& text) {
        if (!request.stageChanged)
            return;
        // The Disconnected report below is made on the calling thread and is delivered directly
        // instead of queued.
        if (QThread::currentThread() == relay.thread())
            request.stageChanged(stage, text);
        else
            QMetaObject::invokeMethod(
                &relay, [&request, stage, text] { request.stageChanged(stage, text); },
                Qt::QueuedConnection);
    };
    const Outcome outcome = transferOffThread([&] { return getTransfer(request, hook); });
    if (hook.connected)
        hook.report(HttpStage::Disconnected, QStringLiteral("Disconnected."));
    // A file has no HTTP status, so a read that succeeded is returned without the 2xx check, which
    // a status of 0 would fail.
    if (outcome.code == CURLE_OK && QUrl(request.url).isLocalFile())
        return outcome.body;
    requireSuccess(exchangeOf(request), outcome);
    return outcome.body;
}

HttpAnswer HttpTransport::getAnswer(const HttpGetRequest& request)
{
    const QString scheme = QUrl(request.url).scheme().toLower();
    // file and every other scheme are refused before curl starts.
    if (scheme != u"http" && scheme != u"https")
        throw GeneralError(QString("\"%1\" is not a web address.").arg(request.url));
    startCurl();
    StageHook hook;
    // getTransfer installs the hook's callbacks, so it needs a report that does nothing.
    hook.report = [](HttpStage, const QString&) {};
    const Outcome outcome = transferOffThread([&] { return getTransfer(request, hook); });
    if (outcome.code != CURLE_OK)
        throw GeneralError(failureText(exchangeOf(request), outcome));
    // There is no status check here, so an answer of any status, with its location, is handed
    // back.
    return {outcome.status, outcome.location, outcome.body};
}
