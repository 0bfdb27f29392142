#pragma once

#include "blog_store.h"
#include "blogger_service.h"
#include "http_reply.h"
#include "media_store.h"
#include "site_address.h"
#include "site_pages.h"
#include "test_control.h"

#include <QAbstractHttpServer>

#include <memory>

// The sandbox's HTTP side on 127.0.0.1: the XML-RPC endpoint /RPC2, the blog
// pages, and, when asked for, the test control under /control/.
class SandboxHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    SandboxHttpServer(BlogStore& store, MediaStore& media, bool testControl);
    ~SandboxHttpServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. The port, or 0 on failure.
    quint16 start(quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    HttpReply route(const QHttpServerRequest& request);
    HttpReply rpc(const QHttpServerRequest& request);
    HttpReply scripted(const TestControl::ScriptedAnswer& answer, HttpReply real) const;
    void send(const QHttpServerRequest& request, QTcpSocket* socket, const HttpReply& reply,
              int delayMs);

    BlogStore& m_store;
    MediaStore& m_media;
    std::unique_ptr<TestControl> m_control;
    std::unique_ptr<SiteAddress> m_site;
    std::unique_ptr<BloggerService> m_service;
    std::unique_ptr<SitePages> m_pages;
};
