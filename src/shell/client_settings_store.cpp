/*
 * Reads the HTTP client settings from the settings store into a ClientSettings, keeping a default
 * wherever the stored value is unusable, and adds the proxy only when its flag is on.
 */
#include "shell/client_settings_store.h"

#include "protocol/xmlrpc_text.h"
#include "shell/proxy_password.h"
#include "shell/settings_store.h"

#include <limits>

namespace {

// A positive whole number from the settings, else the fallback.
template <typename Number> Number countSetting(const QString& name, Number fallback)
{
    bool ok = false;
    const qlonglong count = readSetting(name).trimmed().toLongLong(&ok);
    // Reading a qlonglong first lets the range check reject values too large for Number; for
    // example " 0 " parses but fails count > 0, and "abc" fails ok, so both give the fallback.
    return ok && count > 0 && count <= std::numeric_limits<Number>::max() ? Number(count)
                                                                          : fallback;
}

} // namespace

ClientSettings readDirectClientSettings()
{
    ClientSettings settings;
    // Each field's default is passed in as its own fallback, so a missing or bad value leaves that
    // field unchanged.
    settings.connectTimeoutSeconds =
        countSetting("http_connect_timeout", settings.connectTimeoutSeconds);
    settings.totalTimeoutSeconds = countSetting("http_timeout", settings.totalTimeoutSeconds);
    settings.maxAnswerBytes = countSetting("http_max_answer", settings.maxAnswerBytes);
    settings.caFile = readSetting("http_cafile");
    if (const QString key = readSetting("appkey"); !key.isEmpty())
        settings.applicationKey = key;
    return settings;
}

ClientSettings readClientSettings()
{
    ClientSettings settings = readDirectClientSettings();
    if (readFlag(Flag::UseProxy)) {
        HttpProxy proxy;
        proxy.server = readSetting("p_server");
        // A p_port that is not a decimal number makes textToInteger fail with a GeneralError, so
        // the whole read fails and no settings are returned.
        proxy.port = textToInteger(readSetting("p_port"));
        proxy.user = readSetting("p_username");
        proxy.password = readProxyPassword();
        settings.proxy = proxy;
    }
    return settings;
}
