/*
 * Builds the now-playing texts from the player list. The first player that is playing, or else
 * paused, gives the media-player text. The playing player's data is formatted by winampCaptionOf
 * and parsed back by winampTitle, so both sides share one caption format.
 */
#include "editing/now_playing_text.h"

#include <algorithm>

namespace {

const QString playing = QStringLiteral("Playing");
const QString paused = QStringLiteral("Paused");

const MprisPlayer* firstWithStatus(const QList<MprisPlayer>& players, const QString& status)
{
    const auto found =
        std::find_if(players.begin(), players.end(),
                     [&status](const MprisPlayer& p) { return p.playbackStatus == status; });
    // Points into the caller's list, so it is valid only while that list is alive and unchanged.
    return found == players.end() ? nullptr : &*found;
}

QString artistsOf(const MprisPlayer& player)
{
    return player.artists.join(QStringLiteral(", "));
}

} // namespace

QString mediaPlayerText(const QString& author, const QString& title)
{
    QString authorPart = author;
    if (!authorPart.isEmpty())
        authorPart += QStringLiteral(" - ");
    // Example: author "A" and title "S" give "A -  S"; with no author the result is " S".
    const QString text = authorPart + QLatin1Char(' ') + title;
    // Example: no author and title "a" give " a", 2 characters, which is dropped.
    return text.size() > 2 ? text : QString();
}

QString winampTitle(const QString& caption)
{
    const QString shown = caption.left(254);
    const qsizetype at = shown.indexOf(QStringLiteral("- Winamp"));
    if (at < 0)
        return {};
    // Example: in "3. A - S - Winamp" the marker starts at 9, so the 8 characters before it give
    // "3. A - S"; cutting through the first space leaves "A - S".
    QString title = shown.left(std::max<qsizetype>(at - 1, 0));
    title.remove(0, title.indexOf(QLatin1Char(' ')) + 1);
    return title;
}

QString mediaPlayerTextOf(const QList<MprisPlayer>& players)
{
    const MprisPlayer* player = firstWithStatus(players, playing);
    if (!player)
        player = firstWithStatus(players, paused);
    return player ? mediaPlayerText(artistsOf(*player), player->title) : QString();
}

QString winampCaptionOf(const MprisPlayer& player)
{
    if (player.title.isEmpty())
        return QStringLiteral("Winamp");
    const QString artists = artistsOf(player);
    const QString song = artists.isEmpty() ? player.title : artists + " - " + player.title;
    // A track number below 1 shows as 1, so there is always a leading number and space for
    // winampTitle to strip.
    return QStringLiteral("%1. %2 - Winamp").arg(std::max(player.trackNumber, 1)).arg(song);
}

NowPlayingState nowPlayingState(const QList<MprisPlayer>& players)
{
    NowPlayingState state;
    state.mediaPlayerText = mediaPlayerTextOf(players);
    state.winampRunning = !players.isEmpty();
    if (const MprisPlayer* player = firstWithStatus(players, playing)) {
        state.winampPlaying = true;
        state.winampTitle = winampTitle(winampCaptionOf(*player));
    }
    return state;
}

QString nowPlayingHtml(const QString& text)
{
    // The line is escaped after joining, so <, & and quotes in a title stay text.
    return (QStringLiteral("Listening to : ") + text).toHtmlEscaped();
}
