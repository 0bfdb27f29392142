/*
 * Helpers for the server list update tests. They reset the data folder to hold only a chosen
 * servers.ini and an empty password store, script the sandbox server's answers for files under
 * /lists/, and read back which paths were requested and what the dialog shows. A test starts with
 * startWithCatalogue, scripts its answers with serve or serveUpdate before the update runs, and
 * then inspects the result with requestedPaths, listed and showsMergePage.
 */
#pragma once

#include "accounts/ql_updateserverlist.h"
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "support/sandbox_server.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QtTest>

// The server list update against a sandbox that serves the files a test
// gives it under /lists/.
inline const QString NoUpdatesFound = "No updates that need installing are found";

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    // Creates any missing parent folders first. QVERIFY inside a void helper only returns from the
    // helper, so the calling test keeps running after a failure here.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QString cataloguePath()
{
    // The name is appended directly, so the path is only right if dataFolder() ends with a
    // separator.
    return dataFolder() + "servers.ini";
}

inline QString workingCopy(const QString& name)
{
    return dataFolder() + "temp/" + name;
}

// A fresh data folder holding only the given servers.ini, and an empty
// password store.
inline void startWithCatalogue(const QByteArray& text)
{
    // Wipes everything an earlier test left behind, temp/ working copies included, before the new
    // catalogue is written.
    QDir(dataFolder()).removeRecursively();
    writeFile(cataloguePath(), text);
    // A new store for each start, so passwords written by one test are not seen by the next.
    installCredentialStore(std::make_unique<SessionCredentialStore>());
}

// The next request for /lists/<name> gets `body`.
inline void serve(SandboxServer& sandbox, const QString& name, const QByteArray& body)
{
    SandboxServer::Answer answer = SandboxServer::Answer::replacing(body);
    answer.path = "/lists/" + name;
    answer.contentType = "text/plain";
    // Fails the test if the sandbox does not accept the scripted answer.
    QVERIFY(sandbox.scriptNextAnswer(answer));
}

// Serves an announcement of an update with the two lists beside it.
inline void serveUpdate(SandboxServer& sandbox, const QByteArray& services,
                        const QByteArray& withdrawals)
{
    // The announcement's path and deletelist values are the same names that are served next, so an
    // update that follows them finds both lists.
    serve(
        sandbox, "server_update_list.ini",
        "[update_information]\r\nupdate=yes\r\npath=servers.ini\r\ndeletelist=deletelist.ini\r\n");
    serve(sandbox, "servers.ini", services);
    serve(sandbox, "deletelist.ini", withdrawals);
}

inline QString listsLocation(const SandboxServer& sandbox)
{
    // Appends lists straight onto the base URL, so the result is <base>/lists only when baseUrl()
    // ends with a slash.
    return sandbox.baseUrl().toString() + "lists";
}

inline QStringList requestedPaths(SandboxServer& sandbox)
{
    // Request paths in the order receivedRequests() gives them, so a test can check both which
    // files were fetched and in what order.
    QStringList paths;
    for (const SandboxServer::Request& request : sandbox.receivedRequests())
        paths << request.path;
    return paths;
}

template <typename Widget> Widget& part(const QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<Widget*>(QLatin1String(name));
    // Aborts the whole run with qFatal rather than failing one check, because a missing control
    // means the dialog no longer matches the tests.
    if (!found)
        qFatal("no control %s", name);
    return *found;
}

inline QStringList listed(const QWidget& dialog, const char* list)
{
    QStringList names;
    const QListWidget& widget = part<QListWidget>(dialog, list);
    // Item texts in row order, which is the order the list displays.
    for (int row = 0; row < widget.count(); ++row)
        names << widget.item(row)->text();
    return names;
}

inline bool showsMergePage(const QWidget& dialog)
{
    const QWidget* current = part<QStackedWidget>(dialog, "pages").currentWidget();
    // False when the stack has no current page.
    return current && current->objectName() == "mergepage";
}
