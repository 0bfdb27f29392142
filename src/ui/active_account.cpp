/*
 * Moves the active account between servers.ini, the session and the stored settings.
 * loadActiveAccount copies one entry into the session, and storeActiveAccount writes the session
 * back out as settings.
 */
#include "ui/active_account.h"

#include "accounts/server_catalogue.h"
#include "shell/session.h"
#include "shell/settings_store.h"

bool loadActiveAccount(Session& session, const QString& account, const ServerCatalogue& catalogue)
{
    std::optional<AccountDetails> loaded = catalogue.accountDetails(account);
    if (!loaded)
        return false;
    // The name and details are assigned only after the lookup succeeded, so a failed load leaves
    // the session as it was.
    session.accountName = account;
    session.details = std::move(*loaded);
    return true;
}

void storeActiveAccount(const Session& session)
{
    const AccountDetails& details = session.details;
    writeSetting(QStringLiteral("active_server"), session.accountName);
    writeSetting(QStringLiteral("active_servername"), session.config.activeServerName);
    writeSetting(QStringLiteral("ftp_remotedir"), details.ftpRemoteDir);
    writeSetting(QStringLiteral("ftp_servername"), details.ftpServer);
    writeSetting(QStringLiteral("ftp_username"), details.ftpUsername);
    // An empty value is always written here, whatever the session holds.
    writeSetting(QStringLiteral("ftp_password"), QString());
    writeSetting(QStringLiteral("ftp_baseurl"), details.baseUrl);
}

QString activeAccountPanelText(const QString& account)
{
    return QStringLiteral("Active account : ") + account;
}

// This gives "Active account : none".
QString noActiveAccountPanelText()
{
    return activeAccountPanelText(QStringLiteral("none"));
}
