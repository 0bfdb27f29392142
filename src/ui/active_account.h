#pragma once

#include <QString>

class ServerCatalogue;
class Session;

// The account the program works with is a section of servers.ini; the
// session holds its name and the details loaded from it. Empty name: no
// active account.

// Loads the entry's details and makes it the session's active account.
// False, with nothing changed, when servers.ini does not exist.
bool loadActiveAccount(Session& session, const QString& account, const ServerCatalogue& catalogue);

// Stores the active account, the current blog address and the copies of the
// account's FTP settings. The FTP password is never copied.
void storeActiveAccount(const Session& session);

// The text of the status-bar panel that names the active account.
QString activeAccountPanelText(const QString& account);
QString noActiveAccountPanelText();
