#pragma once

class EditorContextMenu;
class EditorHost;
class MainCommands;
class MainMenu;
class QTimer;

// Binds Tools › "Spellcheck entry" and the "Spelling language" submenu to
// the spelling of the visual editor (whose context menu gets the
// suggestions), and the now-playing entries of the editor toolbar's menu
// and the poll timer `Timer3` to the media players of the session bus.
void connectSpellingAndNowPlaying(MainMenu& menu, EditorHost& host, EditorContextMenu& contextMenu,
                                  MainCommands& commands, QTimer* Timer3);
