/*
 * Locates the program's data folder and prepares it at start. It creates the folder, clears the
 * temporary files a killed run left and seeds servers.ini from the program's resources when it is
 * missing.
 */
#include "shell/data_folder.h"

#include "core/durable_batch.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString dataFolder()
{
    QString folder = qEnvironmentVariable("QUILLORA_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // cleanPath drops a trailing slash and any ".." parts, so one slash is added back below; for
    // example "/home/u/q/" becomes "/home/u/q" and then "/home/u/q/".
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    return folder.endsWith('/') ? folder : folder + '/';
}

bool prepareDataFolder()
{
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder))
        return false;
    // Only one instance runs past its lock, so no writer of ours is mid-way.
    removeLeftoverTemporaries(folder);
    const QString catalogue = folder + "servers.ini";
    // An existing servers.ini is never overwritten; a file copied out of Qt resources is
    // read-only, hence the owner write permission set afterwards.
    if (!QFile::exists(catalogue) && QFile::copy(":/servers.ini", catalogue))
        QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}
