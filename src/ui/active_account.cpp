#include "ui/active_account.h"

#include "accounts/server_catalogue.h"
#include "shell/settings_store.h"

bool ActiveAccount::load(const QString& account, const ServerCatalogue& catalogue)
{
    std::optional<AccountDetails> loaded = catalogue.accountDetails(account);
    if (!loaded)
        return false;
    name = account;
    details = std::move(*loaded);
    return true;
}

void ActiveAccount::storeSettings(const QString& currentBlogAddress) const
{
    writeSetting(QStringLiteral("active_server"), name);
    writeSetting(QStringLiteral("active_servername"), currentBlogAddress);
    writeSetting(QStringLiteral("ftp_remotedir"), details.ftpRemoteDir);
    writeSetting(QStringLiteral("ftp_servername"), details.ftpServer);
    writeSetting(QStringLiteral("ftp_username"), details.ftpUsername);
    writeSetting(QStringLiteral("ftp_password"), QString());
    writeSetting(QStringLiteral("ftp_baseurl"), details.baseUrl);
}

QString ActiveAccount::panelText(const QString& account)
{
    return QStringLiteral("Active account : ") + account;
}

QString ActiveAccount::nonePanelText()
{
    return panelText(QStringLiteral("none"));
}
