#pragma once

class MainCommands;
class Session;

// refreshremote: fetches the recent posts of every blog of the active account
// into its document folder and rebuilds the article tree. The client it makes
// becomes the session's current client, through which posts are deleted from
// the tree.
void refreshremote(MainCommands& commands, Session& session);
