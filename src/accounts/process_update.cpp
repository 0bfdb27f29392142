/*
 * Compares the services a server list update announces or withdraws with the entries of
 * servers.ini, and appends announced sections to the catalogue.
 */
#include "accounts/process_update.h"

#include "accounts/server_catalogue.h"
#include "core/ini_file.h"

#include <algorithm>

UpdateLists process_update(const QStringList& announced, const QStringList& existing,
                           const QStringList& withdrawn)
{
    UpdateLists lists;
    lists.existingServices = existing;
    for (const QString& name : announced) {
        // Example: with "MyBlog" in servers.ini, an announced "myblog" is not new.
        if (!existing.contains(name, Qt::CaseInsensitive))
            lists.newServices.append(name);
    }
    const bool concernsUser =
        std::any_of(withdrawn.begin(), withdrawn.end(), [&](const QString& name) {
            return existing.contains(name, Qt::CaseSensitive);
        });
    if (concernsUser)
        lists.toBeDeleted = withdrawn;
    return lists;
}

bool appendAnnouncedService(ServerCatalogue& catalogue, const IniFile& services,
                            const QString& name)
{
    const QByteArray section = services.sectionText(name);
    // servers.ini is read again from disk, so a section added since the lists were made is seen; a
    // name missing from the services list gives an empty section and nothing is written.
    if (section.isEmpty() || IniFile::loadForUpdate(catalogue.path()).hasSection(name))
        return false;
    // The leading CR LF makes the empty line before the new section.
    catalogue.appendEntries("\r\n" + section);
    return true;
}
