#pragma once

class EditorDocument;
class MainCommands;
class MainToolbar;
class Session;

// Binds "Use preset blogs" and "Create new presets" of the publish menu to
// crossposting the entry in the editor and to the preset list dialog.
void connectCrosspostCommands(MainToolbar& toolbar, MainCommands& commands, Session& session,
                              EditorDocument& document);
