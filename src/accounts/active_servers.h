#pragma once

#include <QString>

class ServerCatalogue;

// Rewrites activeservers.dat: every entry of the catalogue, usable or not,
// without its "&" characters, sorted without regard to case, one per CR LF
// line; empty when servers.ini does not exist. Throws FileWriteError.
void writeActiveServers(const ServerCatalogue& catalogue, const QString& path);
// The same, in the data folder.
void writeActiveServers(const ServerCatalogue& catalogue);
