#pragma once

#include "core/account_details.h"

#include <QString>

class ServerCatalogue;

// The account the program works with: a section of servers.ini and the
// details loaded from it. Empty name: no active account.
struct ActiveAccount {
    QString name;
    AccountDetails details;

    // Loads the entry's details and makes it the active account. False, with
    // nothing changed, when servers.ini does not exist.
    bool load(const QString& account, const ServerCatalogue& catalogue);

    // Stores the active account, the current blog address and the copies of
    // the account's FTP settings. The FTP password is never copied.
    void storeSettings(const QString& currentBlogAddress) const;

    // The text of the status-bar panel that names the active account.
    static QString panelText(const QString& account);
    static QString nonePanelText();
};
