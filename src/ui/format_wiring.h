#pragma once

class EditorContextMenu;
class EditorHost;
class MainMenu;

// Binds the Format, Insert, Edit and Search entries, the print entries of
// the File menu, the editor toolbar and the editor's context menu to the
// formatting and insertion commands on the visual editor. Returns the
// context menu, whose edit-post entry the window serves.
EditorContextMenu* connectFormatCommands(MainMenu& menu, EditorHost& host);
