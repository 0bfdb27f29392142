#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

struct HttpProxy {
    QString server;
    int port = 0;
    QString user;
    QString password;
};

// A request body produced while it is sent, so that a large one is never
// whole in memory. Called on the transfer's thread.
struct HttpBodySource {
    // The exact number of bytes read() will give.
    qint64 size = 0;
    // Fills up to capacity bytes; the number given, 0 at the end, -1 to stop
    // the transfer.
    std::function<qint64(char* buffer, qint64 capacity)> read;
    // Back to the first byte, for a server that asks for authentication
    // after part of the body went out.
    std::function<bool()> rewind;
};

struct HttpPostRequest {
    QString url;
    QByteArray body;
    // Sent in place of body when set.
    std::optional<HttpBodySource> bodySource;
    // Told on the calling thread as the body goes out.
    std::function<void(qint64 sent, qint64 total)> bodySent;
    // Sent as given; Content-Length is always the size of the body.
    QList<QPair<QByteArray, QByteArray>> headers;
    // Offered to a server that asks for HTTP authentication, never sent before it asks.
    QString userName;
    std::optional<HttpProxy> proxy;
    int connectTimeoutSeconds = 30;
    int totalTimeoutSeconds = 120;
    // The transfer stops as soon as the answer body grows past this.
    qint64 maxAnswerBytes = 64 * 1024 * 1024;
    // Certificate authorities trusted for HTTPS besides the system's; empty for the system's only.
    QString caFile;
};

// An HTTP answer as it came, whatever its status.
struct HttpAnswer {
    long status = 0;
    QByteArray location; // where a redirect leads, as the server wrote it
    QByteArray body;
};

// A step of a download's connection.
enum class HttpStage { Connecting, Connected, Disconnected };

struct HttpGetRequest {
    QString url;
    int connectTimeoutSeconds = 30;
    int totalTimeoutSeconds = 120;
    // The transfer stops as soon as the file grows past this.
    qint64 maxAnswerBytes = 64 * 1024 * 1024;
    QString caFile;
    // Told on the calling thread, with a status text for the user, as the
    // connection is being made, is made and is closed; never for a file.
    std::function<void(HttpStage, const QString&)> stageChanged;
};

// One HTTP POST or GET over a connection of its own. The transfer runs on a worker
// thread while the calling thread waits in a local event loop that leaves user
// input queued, so windows keep painting and the call stays synchronous.
class HttpTransport {
public:
    // The whole answer body of a 2xx answer. Throws GeneralError for a
    // connection failure, an unverified certificate, an expired time limit,
    // an answer larger than allowed and for any other status, naming the status.
    static QByteArray post(const HttpPostRequest& request);
    // The whole file at an http, https or file address, fetched without a
    // proxy (not even one named in the environment), accepting cookies and
    // never following a redirect. A file has no status and succeeds when it
    // can be read; otherwise it fails as post() does, a redirect included.
    static QByteArray get(const HttpGetRequest& request);
    // One GET of an http or https address that hands back the answer of
    // any status, a redirect with its location unfollowed, for callers that
    // decide which redirects to follow. Fails as get() does on connection
    // failures, time limits and sizes.
    static HttpAnswer getAnswer(const HttpGetRequest& request);
};
