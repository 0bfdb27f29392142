/*
 * Writes every catalogue entry name to a text file, one per line. The sort is stable, so names
 * that differ only in letter case keep their catalogue order.
 */
#include "accounts/active_servers.h"

#include "core/file_write_error.h"
#include "accounts/server_catalogue.h"
#include "shell/data_folder.h"

#include <algorithm>

void writeActiveServers(const ServerCatalogue& catalogue, const QString& path)
{
    QStringList names = catalogue.entries();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QByteArray text;
    // Each name is taken by value, so removing '&' never changes the sorted list.
    for (QString name : std::as_const(names))
        text += name.remove(QLatin1Char('&')).toUtf8() + "\r\n";
    writeWholeFile(path, text);
}

void writeActiveServers(const ServerCatalogue& catalogue)
{
    writeActiveServers(catalogue, dataFolder() + QStringLiteral("activeservers.dat"));
}
