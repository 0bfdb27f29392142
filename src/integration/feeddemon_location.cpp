/*
 * Finds the feed reader's list inside a Wine prefix by walking the path one segment at a time,
 * matching each name without regard to case. A non-empty setting is returned without any search.
 * Profiles are tried with the current user's first, and each profile is tried in the older, then
 * the newer, application-data form; the first file found is returned. When nothing is found, the
 * returned path has the user (or "*") and a "*" vendor folder, and only serves to name where the
 * list was sought.
 */
#include "integration/feeddemon_location.h"

#include "shell/settings_store.h"

#include <QDir>
#include <algorithm>

namespace {
const QString kListName = QStringLiteral("BlogThisApps.xml");

QString winePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
}

// The entries of `folder` whose name is `name` in any letter case; "*" takes
// every subfolder.
QStringList matching(const QStringList& folders, const QString& name)
{
    QStringList found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (name == QLatin1String("*")
                    ? entry.isDir()
                    : entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
                found << entry.absoluteFilePath();
        }
    }
    return found;
}

QStringList matchingPath(QStringList folders, const QString& path)
{
    // Each segment narrows the list: "*" fans out into every subfolder, so a path can end with
    // several files, kept in name order at each level; an empty result stays empty.
    for (const QString& name : path.split('/'))
        folders = matching(folders, name);
    return folders;
}

// The user's own profile first: Wine names it after the Unix user.
QStringList profiles(const QString& users)
{
    QStringList found = matching({users}, QStringLiteral("*"));
    const QString own = qEnvironmentVariable("USER");
    // stable_partition moves the profile named like $USER to the front and keeps the rest in name
    // order; with USER unset no profile name matches and the order is unchanged.
    std::stable_partition(found.begin(), found.end(), [&own](const QString& profile) {
        return QFileInfo(profile).fileName() == own;
    });
    return found;
}
} // namespace

QString feedDemonListFile()
{
    const QString chosen = readSetting(QStringLiteral("feeddemonlist"));
    if (!chosen.isEmpty())
        return chosen;
    const QString users = winePrefix() + QStringLiteral("/drive_c/users");
    const QString tail = QStringLiteral("*/FeedDemon/1.0/") + kListName;
    for (const QString& profile : profiles(users)) {
        for (const QString& form :
             {QStringLiteral("Local Settings/Application Data"), QStringLiteral("AppData/Local")}) {
            const QStringList lists = matchingPath({profile}, form + '/' + tail);
            if (!lists.isEmpty())
                return lists.first();
        }
    }
    // An unset USER gives "*", which is not expanded here and only appears in the failure to open
    // the path.
    const QString user = qEnvironmentVariable("USER", QStringLiteral("*"));
    return users + '/' + user + QStringLiteral("/AppData/Local/") + tail;
}

QString programPathForWine(const QString& unixPath)
{
    // Example: /opt/app/bin becomes Z:\opt\app\bin; only an absolute path gives the backslash
    // after the drive letter.
    return QStringLiteral("Z:") + QString(unixPath).replace('/', '\\');
}
