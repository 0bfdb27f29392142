#pragma once

#include <QString>

// The run-time copies of the settings that readconfig takes. The main window
// owns one; other windows read it.
struct RunConfig {
    QString firstInstall;     // `1stinstall` as stored; "1" marks the first run
    QString serverListPath;   // `serverlistpath`
    QString defaultFont;      // `def_font`: a position in the font list, or empty
    QString defaultSize;      // `def_size`: a position in the size list, or empty
    bool noCaptions = false;  // `nocaptions`
    bool useProxy = false;    // `useproxy`
    QString proxyServer;      // `p_server`
    QString proxyPassword;    // `p_password`, by the password rule
    QString proxyUsername;    // `p_username`
    bool advanced = false;    // `advanced`
    QString proxyPort;        // `p_port`, as text
    QString activeServerName; // `active_servername`: the current blog address
    QString activeServer;     // `active_server`: the name of the active account
    QString hideServers;      // `hideservers` as stored, compared when the menus are built
};

// Reads the settings in the order readconfig reads them.
RunConfig readRunConfig();
