/*
 * Fills a RunConfig from the settings store in one fixed order.
 */
#include "shell/run_config.h"

#include "shell/proxy_password.h"
#include "shell/settings_store.h"

RunConfig readRunConfig()
{
    RunConfig config;
    config.firstInstall = readSetting("1stinstall");
    config.serverListPath = readSetting("serverlistpath");
    config.defaultFont = readSetting("def_font");
    config.defaultSize = readSetting("def_size");
    // The flags go through their own store rules. firstInstall and hideServers are kept as raw
    // text. The password comes from the proxy password store, not from the settings.
    config.noCaptions = readFlag(Flag::NoCaptions);
    config.useProxy = readFlag(Flag::UseProxy);
    config.proxyServer = readSetting("p_server");
    config.proxyPassword = readProxyPassword();
    config.proxyUsername = readSetting("p_username");
    config.advanced = readFlag(Flag::Advanced);
    config.proxyPort = readSetting("p_port");
    config.activeServerName = readSetting("active_servername");
    config.activeServer = readSetting("active_server");
    config.hideServers = readSetting("hideservers");
    return config;
}
