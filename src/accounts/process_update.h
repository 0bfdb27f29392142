#pragma once

#include <QByteArray>
#include <QStringList>

class IniFile;
class ServerCatalogue;

// The three lists the server list update shows.
struct UpdateLists {
    QStringList newServices;      // announced services that servers.ini lacks
    QStringList existingServices; // the entries of servers.ini
    QStringList toBeDeleted;      // withdrawn services, when any concerns the user
    bool hasWork() const { return !newServices.isEmpty() || !toBeDeleted.isEmpty(); }
};

// The compare step, each list in file order. An announced service counts as
// present when servers.ini holds its name in any letter case: INI names
// ignore case, so a section appended under a name differing only in case
// could never be read. The withdrawal list is kept whole when at least one
// of its names is an entry of servers.ini in exactly that spelling, and
// emptied otherwise.
UpdateLists process_update(const QStringList& announced, const QStringList& existing,
                           const QStringList& withdrawn);

// Appends the announced service to the catalogue after an empty line, its
// section line and key lines exactly as the services list holds them. An
// entry the catalogue already holds (in any letter case) is never
// overwritten or doubled: nothing is written and false is returned. Throws
// FileWriteError when servers.ini cannot be read or written.
bool appendAnnouncedService(ServerCatalogue& catalogue, const IniFile& services,
                            const QString& name);
