#pragma once

#include "http_reply.h"

#include <QString>
#include <optional>

// A server list update served under /serverlist/: the announcement
// server_update_list.ini, the services list and the withdrawal list it
// names, and /serverlist/moved/server_update_list.ini, which only redirects
// to the announcement. nullopt for any other path.
std::optional<HttpReply> serverListPage(const QString& path);
