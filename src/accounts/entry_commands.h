#pragma once

#include <QString>

class EntryListModel;
class ServerCatalogue;

// The section name a typed new name stands for: the name gets "[" in front
// unless it begins with one and "]" at the end unless it ends with one, and
// the result is the section line. Blanks around the typed text and around the
// name within the brackets are dropped, as reading the section line drops them.
QString sectionNameFromTyped(const QString& typed);

// The Account manager's commands on the catalogue's entries: each asks its
// questions, changes servers.ini and keeps the entry list in step. Rows are
// rows of the entry list; -1 is no selection, for which nothing happens.
class EntryCommands {
public:
    EntryCommands(ServerCatalogue& catalogue, EntryListModel& entries);

    // The row of the added entry, or -1 when nothing was added.
    int addEntry();
    // True when the entry list was refilled. A rename the catalogue refuses
    // (the name belongs to another entry, its passwords cannot be moved) is
    // reported to the user and changes nothing.
    bool renameEntry(int row);
    // True when the entry was deleted. A deletion whose passwords cannot be
    // removed is reported to the user and keeps the entry.
    bool deleteEntry(int row);
    // Opens the entry's sign-up page in the web browser.
    void signUp(int row);

private:
    ServerCatalogue& m_catalogue;
    EntryListModel& m_entries;
};
