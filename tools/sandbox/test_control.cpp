/*
 * Keeps two lists for tests. One holds scripted answers, queued by POST to /control/next-answer
 * and taken one per request by takeAnswerFor. The other records the requests received, which are
 * read and cleared through /control/requests. handle dispatches on path and method, while the HTTP
 * server calls record and takeAnswerFor for each request outside /control/.
 */
#include "test_control.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace {

// Enough for any test; a runaway client cannot grow the list without bound.
constexpr qsizetype maxRecorded = 1000;
constexpr int maxDelayMs = 10 * 60 * 1000;

const QString answersPath = QStringLiteral("/control/next-answer");
const QString requestsPath = QStringLiteral("/control/requests");

QString methodName(QHttpServerRequest::Method method)
{
    const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    // An enum key such as "Get" becomes "GET", and a value without a key is reported as "UNKNOWN".
    return QString::fromLatin1(key ? key : "Unknown").toUpper();
}

HttpReply json(const QJsonDocument& document)
{
    return {200, "application/json", document.toJson(), {}};
}

} // namespace

bool TestControl::isControlPath(const QString& path)
{
    return path.startsWith(u"/control/");
}

HttpReply TestControl::handle(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    const auto method = request.method();
    // Any other method on these two paths, and any other path under /control/, gets 404.
    if (path == answersPath && method == QHttpServerRequest::Method::Post)
        return queueAnswer(request.body());
    if (path == answersPath && method == QHttpServerRequest::Method::Delete) {
        m_answers.clear();
        return json(QJsonDocument(QJsonObject{{"queued", 0}}));
    }
    if (path == requestsPath && method == QHttpServerRequest::Method::Get)
        return json(QJsonDocument(m_requests));
    if (path == requestsPath && method == QHttpServerRequest::Method::Delete) {
        m_requests = QJsonArray();
        return json(QJsonDocument(QJsonArray()));
    }
    return HttpReply::text(404, "No such control endpoint.");
}

HttpReply TestControl::queueAnswer(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return HttpReply::text(400, "Send a JSON object.");
    const QJsonObject object = document.object();
    ScriptedAnswer answer;
    // Omitted fields leave the path /RPC2, the content type text/xml, and no status, no body and
    // no delay.
    answer.path = object.value(u"path").toString(QStringLiteral("/RPC2"));
    if (object.contains(u"status"))
        answer.status = object.value(u"status").toInt();
    if (object.contains(u"body"))
        answer.body = object.value(u"body").toString().toUtf8();
    // When both are given, bodyBase64 wins because it is read last.
    if (object.contains(u"bodyBase64"))
        answer.body = QByteArray::fromBase64(object.value(u"bodyBase64").toString().toLatin1());
    answer.contentType =
        object.value(u"contentType").toString(QStringLiteral("text/xml; charset=UTF-8")).toUtf8();
    // The delay is clamped to between zero and ten minutes, so -5 becomes 0. The status is checked
    // only after all fields are read, and a rejected answer is not queued.
    answer.delayMs = std::clamp(object.value(u"delayMs").toInt(), 0, maxDelayMs);
    if (answer.status && (*answer.status < 100 || *answer.status > 599))
        return HttpReply::text(400, "The status must be between 100 and 599.");
    m_answers.append(answer);
    // "queued" counts every waiting answer, for all paths.
    return json(QJsonDocument(QJsonObject{{"queued", m_answers.size()}}));
}

void TestControl::record(const QHttpServerRequest& request, bool keepBody)
{
    QJsonArray headers;
    for (const auto& [name, value] : request.headers())
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
    // Oversized requests are stored without their body, but bodySize still gives the real size.
    const QByteArray body = keepBody ? request.body() : QByteArray();
    QJsonObject entry;
    entry.insert(u"method", methodName(request.method()));
    entry.insert(u"path", request.url().path());
    entry.insert(u"query", request.url().query());
    entry.insert(u"headers", headers);
    entry.insert(u"body", QString::fromUtf8(body));
    entry.insert(u"bodyBase64", QString::fromLatin1(body.toBase64()));
    entry.insert(u"bodySize", request.body().size());
    // At 1000 entries the oldest is dropped, so the list holds the latest 1000 requests.
    if (m_requests.size() >= maxRecorded)
        m_requests.removeFirst();
    m_requests.append(entry);
}

std::optional<TestControl::ScriptedAnswer> TestControl::takeAnswerFor(const QString& path)
{
    for (qsizetype i = 0; i < m_answers.size(); ++i) {
        // Only the first answer for the path is taken; later ones for it, and answers for other
        // paths, stay queued in order.
        if (m_answers.at(i).path == path)
            return m_answers.takeAt(i);
    }
    return std::nullopt;
}
