#pragma once

class MainCommands;
class Session;

// The "Open Document" toolbar entry: when the connection and the active
// account allow it, the Retrieve previous posts dialog, then a rescan of the
// article tree.
void openRetrievePostsDialog(MainCommands& commands, Session& session);
