#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

class QHttpServerRequest;

// What tests steer through /control/ when the sandbox runs with
// --test-control: answers scripted for coming requests, and the list of the
// requests received (see README.md next to this file).
class TestControl {
public:
    struct ScriptedAnswer {
        QString path;
        std::optional<int> status;
        std::optional<QByteArray> body;
        QByteArray contentType;
        int delayMs = 0;
    };

    static bool isControlPath(const QString& path);

    HttpReply handle(const QHttpServerRequest& request);
    void record(const QHttpServerRequest& request, bool keepBody);
    // The first scripted answer waiting for that path, taken off the queue.
    std::optional<ScriptedAnswer> takeAnswerFor(const QString& path);

private:
    HttpReply queueAnswer(const QByteArray& json);

    QList<ScriptedAnswer> m_answers;
    QJsonArray m_requests;
};
