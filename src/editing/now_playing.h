#pragma once

#include <QObject>

class HtmlEditor;
class MainCommands;
class MprisPlayers;
class QAction;

// The now-playing service: each poll asks the players again (without
// waiting) and shows what the last answer says, in the entries of the
// now-playing menu and in the last-message panel of the status bar; the
// entries insert the song line into the entry.
class NowPlaying : public QObject {
    Q_OBJECT
public:
    // `mediaPlayer` and `winamp` are the entries "Insert now playing " and
    // "Insert now playing".
    NowPlaying(MprisPlayers& players, HtmlEditor& editor, MainCommands& commands,
               QAction* mediaPlayer, QAction* winamp, QObject* parent = nullptr);

    void poll();
    void insertMediaPlayerSong();
    void insertWinampSong();

private:
    MprisPlayers& m_players;
    HtmlEditor& m_editor;
    MainCommands& m_commands;
    QAction* m_mediaPlayer;
    QAction* m_winamp;
};
