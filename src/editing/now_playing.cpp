/*
 * poll() refreshes the players and enables each menu entry only while it has a song. It writes
 * that song to the last-message panel. The insert slots, wired to the entries' triggered signals,
 * put an escaped song line into the editor.
 */
#include "editing/now_playing.h"

#include "editing/html_editor.h"
#include "editing/now_playing_text.h"
#include "platform/mpris_players.h"
#include "shell/main_commands.h"

#include <QAction>

NowPlaying::NowPlaying(MprisPlayers& players, HtmlEditor& editor, MainCommands& commands,
                       QAction* mediaPlayer, QAction* winamp, QObject* parent)
    : QObject(parent)
    , m_players(players)
    , m_editor(editor)
    , m_commands(commands)
    , m_mediaPlayer(mediaPlayer)
    , m_winamp(winamp)
{
    connect(mediaPlayer, &QAction::triggered, this, &NowPlaying::insertMediaPlayerSong);
    connect(winamp, &QAction::triggered, this, &NowPlaying::insertWinampSong);
}

void NowPlaying::poll()
{
    m_players.refresh();
    const NowPlayingState state = nowPlayingState(m_players.players());
    const bool mediaPlayerSong = !state.mediaPlayerText.isEmpty();
    m_mediaPlayer->setEnabled(mediaPlayerSong);
    if (mediaPlayerSong) {
        m_commands.setStatusPanelText(LastMessagePanel,
                                      "[WMP] Listening to : " + state.mediaPlayerText);
    }
    const bool winampSong = state.winampRunning && state.winampPlaying;
    m_winamp->setEnabled(winampSong);
    // When both entries have a song, this second write wins the panel.
    if (winampSong)
        m_commands.setStatusPanelText(LastMessagePanel,
                                      "[AMP] Listening to : " + state.winampTitle);
    // Cleared only when no player is on the bus; players that are present but idle leave the last
    // message in place.
    if (!state.winampRunning && !mediaPlayerSong)
        m_commands.setStatusPanelText(LastMessagePanel, QString());
}

void NowPlaying::insertMediaPlayerSong()
{
    const QString text = mediaPlayerTextOf(m_players.players());
    // Read again at click time rather than taken from the last poll; an empty text inserts
    // nothing.
    if (!text.isEmpty())
        m_editor.insertHtml(nowPlayingHtml(text));
}

void NowPlaying::insertWinampSong()
{
    // Inserts even with no player playing, giving "Listening to : " alone.
    m_editor.insertHtml(nowPlayingHtml(nowPlayingState(m_players.players()).winampTitle));
}
