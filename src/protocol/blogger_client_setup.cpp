/*
 * Creates a TBlogger for one server and, when the settings ask for it, gives it the proxy stored
 * in the settings. setUpBloggerClient turns the port text into a number with textToInteger and
 * then calls applyProxySettings. The proxy password comes from proxyPassword.
 */
#include "protocol/blogger_client_setup.h"

#include "platform/credential_store.h"
#include "protocol/xmlrpc_text.h"
#include "shell/settings_store.h"

namespace {

// The keyring first; a password left in the settings by an older version second.
QString proxyPassword()
{
    if (const auto stored = credentialStore().read("p_password"))
        return *stored;
    return readSetting("p_password");
}

} // namespace

std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path)
{
    auto blogger = std::make_unique<TBlogger>(address, textToInteger(portText), path);
    applyProxySettings(*blogger);
    return blogger;
}

void applyProxySettings(TBlogger& blogger)
{
    // Compared in upper case, so "yes" or "Yes" also turn the proxy on; any other value, an empty
    // one too, leaves the client without a proxy.
    if (readSetting("useproxy").toUpper() != "YES")
        return;
    blogger.SetProxyServer(readSetting("p_server"));
    blogger.SetProxyPort(textToInteger(readSetting("p_port")));
    blogger.SetProxyUser(readSetting("p_username"));
    blogger.SetProxyPassword(proxyPassword());
}
