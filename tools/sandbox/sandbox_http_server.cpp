/*
 * Answers every HTTP request the sandbox receives on the local host. handleRequest passes
 * /control/ paths straight to the test control when it is enabled. Other requests are size-checked
 * and routed to the XML-RPC endpoint, the server-list pages, the media files or the blog pages.
 * They are then recorded and may be replaced by a scripted answer before send writes them, either
 * at once or after a delay. The site address, the service and the pages exist only after start has
 * bound a port.
 */
#include "sandbox_http_server.h"

#include "rpc_reader.h"
#include "rpc_writer.h"
#include "server_list_pages.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Room for a 20 MB picture in base64, low enough that a runaway client cannot
// make the sandbox hold gigabytes.
constexpr qsizetype maxBodyBytes = 40 * 1024 * 1024;

void write(QHttpServerResponder& responder, const HttpReply& reply)
{
    // Every reply carries a Content-Length taken from its body. Content-Type is left out when it
    // is empty, and the reply's own headers follow it.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

} // namespace

SandboxHttpServer::SandboxHttpServer(BlogStore& store, MediaStore& media, bool testControl)
    : m_store(store)
    , m_media(media)
    , m_control(testControl ? std::make_unique<TestControl>() : nullptr)
{
}

SandboxHttpServer::~SandboxHttpServer() = default;

quint16 SandboxHttpServer::start(quint16 port)
{
    // The address objects are built from the bound port, not the requested one, so with port 0 the
    // served links name the port actually chosen.
    const quint16 bound = listen(QHostAddress::LocalHost, port);
    if (bound != 0) {
        m_site = std::make_unique<SiteAddress>(bound);
        m_service = std::make_unique<BloggerService>(m_store, m_media, *m_site);
        m_pages = std::make_unique<SitePages>(m_store, *m_site);
    }
    return bound;
}

bool SandboxHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString path = request.url().path();
    if (m_control && TestControl::isControlPath(path)) {
        // Control requests are not size-limited, recorded or scripted.
        send(request, socket, m_control->handle(request), 0);
        return true;
    }
    const bool tooLarge = request.body().size() > maxBodyBytes;
    HttpReply reply =
        tooLarge ? HttpReply::text(413, "The request body is too large.") : route(request);
    int delayMs = 0;
    if (m_control) {
        // An oversized request is still recorded, with its size but without its body, and a
        // scripted answer can still replace its 413.
        m_control->record(request, !tooLarge);
        if (const auto answer = m_control->takeAnswerFor(path)) {
            reply = scripted(*answer, reply);
            delayMs = answer->delayMs;
        }
    }
    send(request, socket, reply, delayMs);
    return true;
}

void SandboxHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    send(request, socket, HttpReply::text(404, "Not found."), 0);
}

HttpReply SandboxHttpServer::route(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    // The blog pages come last because they act as the catch-all that answers 404 for any path not
    // matched before.
    if (path == u"/RPC2")
        return rpc(request);
    if (std::optional<HttpReply> list = serverListPage(path))
        return *list;
    if (std::optional<HttpReply> file = m_media.reply(path))
        return *file;
    HttpReply page = m_pages->reply(path);
    // An unknown path gets 404 whatever the method. A known page, including a redirect, answers
    // any method other than GET with 405.
    if (page.status == 404 || request.method() == QHttpServerRequest::Method::Get)
        return page;
    return HttpReply::text(405, "Pages can only be read.").withHeader("Allow", "GET");
}

HttpReply SandboxHttpServer::rpc(const QHttpServerRequest& request)
{
    if (request.method() != QHttpServerRequest::Method::Post) {
        return HttpReply::text(405, "XML-RPC server accepts POST requests only.")
            .withHeader("Allow", "POST");
    }
    const auto call = RpcReader::read(request.body());
    // A request the reader cannot parse becomes a fault and is written just like a fault from the
    // service; both go out with HTTP status 200.
    BloggerService::Answer answer = std::holds_alternative<RpcFault>(call)
                                        ? BloggerService::Answer(std::get<RpcFault>(call))
                                        : m_service->call(std::get<RpcCall>(call));
    const QByteArray body = std::holds_alternative<RpcFault>(answer)
                                ? RpcWriter::fault(std::get<RpcFault>(answer))
                                : RpcWriter::response(std::get<RpcValue>(answer));
    return {200, "text/xml; charset=UTF-8", body, {}};
}

// A scripted body replaces the real answer; without one the real answer goes
// out, with the scripted status when there is one. Either way the request
// has been carried out, as a slow or failing server would have.
HttpReply SandboxHttpServer::scripted(const TestControl::ScriptedAnswer& answer,
                                      HttpReply real) const
{
    // With {"body": "x"} and no status, the client gets 200, the scripted content type and no
    // extra headers. With only {"status": 500}, it gets the real body and headers under status
    // 500.
    if (answer.body)
        real = {answer.status.value_or(200), answer.contentType, *answer.body, {}};
    else if (answer.status)
        real.status = *answer.status;
    return real;
}

// A held-back answer is dropped when the client has gone meanwhile.
void SandboxHttpServer::send(const QHttpServerRequest& request, QTcpSocket* socket,
                             const HttpReply& reply, int delayMs)
{
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (delayMs <= 0) {
        write(*responder, reply);
        return;
    }
    // The responder is shared so the lambda can keep it until the timer fires. The timer's context
    // is the server, and the QPointer becomes null when the socket is deleted.
    QTimer::singleShot(delayMs, this, [responder, reply, alive = QPointer<QTcpSocket>(socket)] {
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            write(*responder, reply);
    });
}
