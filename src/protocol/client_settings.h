#pragma once

#include "platform/http_transport.h"

#include <QString>
#include <optional>

// What a Blogger client needs besides its server: the limits of each call,
// the extra trust for HTTPS, the key that names the program and the proxy.
// The defaults are the program's own.
struct ClientSettings {
    int connectTimeoutSeconds = 30;
    int totalTimeoutSeconds = 120;
    // A larger answer is refused before it is decoded.
    qint64 maxAnswerBytes = 64 * 1024 * 1024;
    // A PEM file of certificate authorities trusted besides the system's; empty for none.
    QString caFile;
    // Sent first in every call.
    QString applicationKey = QStringLiteral("8A4C0E92B7D1F36A5C08E4B29D7F1A63C5E0B84D");
    // Calls go straight to the server without one, or with one that names no server.
    std::optional<HttpProxy> proxy;
};
