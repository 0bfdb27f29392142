#pragma once

#include <QByteArray>
#include <QString>

// The announcement of a server list update (server_update_list.ini), read
// from its section `update_information`. Its `date` is informational and
// not read.
struct UpdateAnnouncement {
    QString update;     // "yes" or "no" as written; compared upper-cased
    QString message;    // shown when there is no update
    QString path;       // address of the services list, or empty
    QString deletelist; // address of the withdrawal list, or empty
};

// The announcement's address under a server-list location.
QString announcementAddress(const QString& location);

// Reads the announcement fetched from `address`. A relative `path` or
// `deletelist` is taken relative to the announcement's own folder, so a
// list shipped beside its announcement is found wherever it was installed.
UpdateAnnouncement readAnnouncement(const QByteArray& text, const QString& address);
