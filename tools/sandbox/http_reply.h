#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

// A complete HTTP answer, built before it is sent so it can be held back
// or replaced by a scripted one.
struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    static HttpReply text(int status, const QByteArray& message)
    {
        return {status, "text/plain; charset=utf-8", message + '\n', {}};
    }

    HttpReply withHeader(const QByteArray& name, const QByteArray& value) const
    {
        HttpReply reply = *this;
        reply.headers.append({name, value});
        return reply;
    }
};
