/*
 * Reads the update announcement from its INI text, filling in defaults for absent keys and turning
 * the two list references into absolute addresses against the announcement's own address.
 */
#include "accounts/update_announcement.h"

#include "core/ini_file.h"

#include <QUrl>

namespace {
const QString Section = QStringLiteral("update_information");

QString resolved(const QString& reference, const QString& base)
{
    // An empty reference stays empty: it names no list, and resolving it
    // would name the announcement itself.
    if (reference.isEmpty())
        return reference;
    return QUrl(base).resolved(QUrl(reference)).toString(QUrl::FullyEncoded);
}
} // namespace

QString announcementAddress(const QString& location)
{
    return location + QStringLiteral("/server_update_list.ini");
}

UpdateAnnouncement readAnnouncement(const QByteArray& text, const QString& address)
{
    const IniFile file = IniFile::fromBytes(text);
    UpdateAnnouncement announcement;
    announcement.update = file.value(Section, "update", QStringLiteral("no"));
    announcement.message =
        file.value(Section, "message", QStringLiteral("Sorry no updates available"));
    announcement.path = resolved(file.value(Section, "path", QString()), address);
    announcement.deletelist = resolved(file.value(Section, "deletelist", QString()), address);
    return announcement;
}
