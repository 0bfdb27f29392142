#pragma once

#include "accounts/preset_list.h"
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "support/sandbox_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Two sandbox blog servers and accounts on them in the servers.ini of the
// data folder. The first ("titled") keeps a post's title inside the content,
// between <title> tags:
//   user "ann": "Travel" (id 7), "Food" (id 8).
// The second ("plain") does not:
//   user "bob": "Diary" (id 3), "Diary" (id 4), "Recipes" (id 5).
class TwoSandboxes {
public:
    struct Account {
        QString name;
        const SandboxServer* server;
        QString password; // empty: none stored
        QString port;     // empty: the server's
    };

    TwoSandboxes()
    {
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        titled = start("titled.json", R"({"users": [{"username": "ann", "password": "secret"}],
 "blogs": [{"blogid": "7", "blogName": "Travel"}, {"blogid": "8", "blogName": "Food"}]})");
        plain = start("plain.json", R"({"users": [{"username": "bob", "password": "pw"}],
 "blogs": [{"blogid": "3", "blogName": "Diary"}, {"blogid": "4", "blogName": "Diary"},
           {"blogid": "5", "blogName": "Recipes"}]})");
        QDir().mkpath(dataFolder());
        QFile::remove(presetListPath());
    }

    ~TwoSandboxes()
    {
        QFile::remove(presetListPath());
        QFile::remove(dataFolder() + "servers.ini");
    }

    bool running() const { return titled->isRunning() && plain->isRunning(); }

    // servers.ini with these accounts, in this file order.
    void writeAccounts(const QList<Account>& accounts) const
    {
        QByteArray text;
        for (const Account& account : accounts) {
            const bool isTitled = account.server == titled.get();
            text += "[" + account.name.toUtf8() + "]\r\n";
            text += "address=" + account.server->host().toUtf8() + "\r\n";
            text += "port=" +
                    (account.port.isNull() ? QByteArray::number(account.server->port())
                                           : account.port.toUtf8()) +
                    "\r\n";
            text += "path=" + account.server->rpcPath().toUtf8() + "\r\n";
            text += QByteArray("username=") + (isTitled ? "ann" : "bob") + "\r\n";
            if (!account.password.isEmpty())
                text += "password=" + account.password.toUtf8() + "\r\n";
            if (isTitled)
                text += "titlesupport=1\r\ntitlestart=<title>\r\ntitleend=</title>\r\n";
        }
        QFile file(dataFolder() + "servers.ini");
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    // The usual pair: "Ann" on the titled server, "Bob" on the plain one.
    void writeAnnAndBob() const
    {
        writeAccounts(
            {{"Ann", titled.get(), "secret", QString()}, {"Bob", plain.get(), "pw", QString()}});
    }

    // How many times the server was asked for an XML-RPC method.
    static int callsOf(SandboxServer& server, const QByteArray& method)
    {
        int count = 0;
        for (const SandboxServer::Request& request : server.receivedRequests())
            count += request.body.contains("<methodName>" + method + "</methodName>");
        return count;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<SandboxServer> titled;
    std::unique_ptr<SandboxServer> plain;

private:
    std::unique_ptr<SandboxServer> start(const QString& name, const QByteArray& config)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(config);
        file.close();
        return std::make_unique<SandboxServer>(SandboxServer::Options{path, QString()});
    }

    QTemporaryDir m_dir;
};
