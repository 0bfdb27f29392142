#include "accounts/shipped_server_list.h"

#include "core/file_write_error.h"
#include "shell/data_folder.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {
struct ShippedFile {
    const char* resource;
    const char* name;
};

// The announcement names the other two relative to its own folder.
constexpr ShippedFile shippedFiles[] = {
    {":/serverlist/server_update_list.ini", "server_update_list.ini"},
    {":/servers.ini", "servers.ini"},
    {":/serverlist/deletelist.ini", "deletelist.ini"},
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString installShippedServerList()
{
    const QString folder = dataFolder() + QStringLiteral("serverlist");
    if (!QDir().mkpath(folder))
        throw FileWriteError(folder, QStringLiteral("The folder could not be made."));
    // A file is rewritten only when its bytes differ from the resource's; a target that cannot be
    // read counts as empty, so a missing one is written unless the resource is empty too.
    for (const ShippedFile& shipped : shippedFiles) {
        const QByteArray bytes = contents(QString::fromLatin1(shipped.resource));
        const QString target = folder + '/' + QLatin1String(shipped.name);
        if (contents(target) != bytes)
            writeWholeFile(target, bytes);
    }
    // Fully encoded, so blanks or other special characters in the folder's path come out escaped.
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}
} // namespace

QString serverListLocation(const QString& setting)
{
    return setting.isEmpty() ? installShippedServerList() : setting;
}
