#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct HttpProxy {
    QString server;
    int port = 0;
    QString user;
    QString password;
};

struct HttpPostRequest {
    QString url;
    QByteArray body;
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

// One HTTP POST over a connection of its own. The transfer runs on a worker
// thread while the calling thread waits in a local event loop that leaves user
// input queued, so windows keep painting and the call stays synchronous.
class HttpTransport {
public:
    // The whole answer body of a 2xx answer. Throws GeneralError for a
    // connection failure, an unverified certificate, an expired time limit,
    // an answer larger than allowed and for any other status, naming the status.
    static QByteArray post(const HttpPostRequest& request);
};
