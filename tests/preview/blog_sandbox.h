#pragma once

#include "shell/session.h"
#include "support/sandbox_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A sandbox blog server whose user "ann" has the blogs given as JSON (the
// "blogs" array of the sandbox's configuration), and a session whose active
// account "Ann's account" points at it.
class BlogSandbox {
public:
    explicit BlogSandbox(const QByteArray& blogs)
    {
        const QString config = m_dir.filePath("blogs.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"users": [{"username": "ann", "password": "secret"}], "blogs": )" +
                       blogs + "}");
        file.close();
        server = std::make_unique<SandboxServer>(SandboxServer::Options{config, QString()});
        session.accountName = QStringLiteral("Ann's account");
        session.details.address = server->host();
        session.details.port = QString::number(server->port());
        session.details.path = server->rpcPath();
        session.details.username = "ann";
        session.details.password = "secret";
    }

    QString blogAddress(const QString& blogId) const { return server->blogUrl(blogId).toString(); }

    Session session;
    std::unique_ptr<SandboxServer> server;

private:
    QTemporaryDir m_dir;
};

// A blog of ann's with that id and name and one post with `body`.
inline QByteArray blogWithPost(const QByteArray& id, const QByteArray& name,
                               const QByteArray& body = "<p>Hello</p>")
{
    QByteArray escaped = body;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return R"({"blogid": ")" + id + R"(", "blogName": ")" + name +
           R"(", "posts": [{"author": "ann", "dateCreated": "20240301T08:00:00", "content": ")" +
           escaped + R"("}]})";
}
