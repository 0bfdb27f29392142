#include "server_list_pages.h"

#include <QFile>

// Maps /serverlist/<name> onto the resource folder :/sandbox/serverlist/. For example,
// /serverlist/a/b.ini is refused because a slash follows the folder name, so only files directly
// inside the folder are served, and a missing file also gives nullopt.
std::optional<HttpReply> serverListPage(const QString& path)
{
    const QString folder = QStringLiteral("/serverlist/");
    if (!path.startsWith(folder))
        return std::nullopt;
    if (path == u"/serverlist/moved/server_update_list.ini") {
        return HttpReply::text(301, "The server list moved.")
            .withHeader("Location", "/serverlist/server_update_list.ini");
    }
    QFile file(QStringLiteral(":/sandbox/serverlist/") + path.mid(folder.size()));
    if (path.indexOf('/', folder.size()) >= 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return HttpReply{200, "text/plain; charset=utf-8", file.readAll(), {}};
}
