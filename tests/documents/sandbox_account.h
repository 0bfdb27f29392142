#pragma once

#include "shell/session.h"
#include "support/recording_commands.h"
#include "support/sandbox_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A sandbox blog server with the user "ann" and two blogs, and the session
// whose active account points at it:
//   "Travel" (id 7): "Porto", an untitled post "x", "Lisbon" (newest first);
//   "Food" (id 8): "Bread".
class SandboxAccount {
public:
    SandboxAccount()
    {
        const QString config = m_dir.filePath("blogs.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"users": [{"username": "ann", "password": "secret"}],
 "blogs": [
  {"blogid": "7", "blogName": "Travel", "posts": [
    {"author": "ann", "dateCreated": "20240301T08:00:00",
     "content": "<title>Lisbon</title><p>Tiles everywhere</p>"},
    {"author": "ann", "dateCreated": "20240302T08:00:00", "content": "<p>x</p>"},
    {"author": "ann", "dateCreated": "20240303T08:00:00",
     "content": "<title>Porto</title><p>Bridges over the river</p>"}]},
  {"blogid": "8", "blogName": "Food", "posts": [
    {"author": "ann", "dateCreated": "20240304T08:00:00", "content": "<title>Bread</title>"}]}]})");
        file.close();
        sandbox = std::make_unique<SandboxServer>(SandboxServer::Options{config, QString()});
        session.accountName = QStringLiteral("My blog.example");
        session.details.address = sandbox->host();
        session.details.port = QString::number(sandbox->port());
        session.details.path = sandbox->rpcPath();
        session.details.username = "ann";
        session.details.password = "secret";
    }

    // The XML-RPC method names of the calls the sandbox received, in order.
    QStringList methods()
    {
        QStringList names;
        for (const SandboxServer::Request& request : sandbox->receivedRequests()) {
            const QByteArray& body = request.body;
            const qsizetype start = body.indexOf("<methodName>") + 12;
            names << QString::fromUtf8(body.mid(start, body.indexOf("</methodName>") - start));
        }
        return names;
    }

    RecordingCommands commands;
    Session session;
    std::unique_ptr<SandboxServer> sandbox;

private:
    QTemporaryDir m_dir;
};
