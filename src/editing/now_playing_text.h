#pragma once

#include "platform/mpris_players.h"

#include <QList>
#include <QString>

// The now-playing texts of the two player entries, from what the media
// players on the session bus report.
//
// "Windows media Player" stands for the player that is playing, else the
// first one that is paused: its artists and title. "Winamp" stands for the
// player that is playing: it runs while any player is on the bus, plays
// while one of them plays, and its caption is made the way that player's
// window caption reads, "<track>. <artist> - <title> - Winamp".

// Artist and title joined as "Artist -  Song" (dash and two spaces), or
// " Song" without an artist; texts of two characters or fewer are empty.
QString mediaPlayerText(const QString& author, const QString& title);

// The title inside a caption: what precedes "- Winamp", less the space
// before it and less everything up to the first space (the track number).
// Empty when the caption has no "- Winamp".
QString winampTitle(const QString& caption);

struct NowPlayingState {
    QString mediaPlayerText;
    bool winampRunning = false;
    bool winampPlaying = false;
    QString winampTitle;
};

QString mediaPlayerTextOf(const QList<MprisPlayer>& players);
// The caption the playing player stands for; "Winamp" alone when it has no
// title, as that player's window reads between tracks.
QString winampCaptionOf(const MprisPlayer& player);
NowPlayingState nowPlayingState(const QList<MprisPlayer>& players);

// The line the entries insert, escaped: a song title is text, not markup.
QString nowPlayingHtml(const QString& text);
