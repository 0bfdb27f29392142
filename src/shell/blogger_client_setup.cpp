#include "protocol/blogger_client_setup.h"

#include "protocol/xmlrpc_text.h"
#include "shell/proxy_password.h"
#include "shell/settings_store.h"

std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path)
{
    auto blogger = std::make_unique<TBlogger>(address, textToInteger(portText), path);
    applyProxySettings(*blogger);
    return blogger;
}

void applyProxySettings(TBlogger& blogger)
{
    if (!readFlag(Flag::UseProxy))
        return;
    blogger.SetProxyServer(readSetting("p_server"));
    blogger.SetProxyPort(textToInteger(readSetting("p_port")));
    blogger.SetProxyUser(readSetting("p_username"));
    blogger.SetProxyPassword(readProxyPassword());
}
