/*
 * Plays the sound file configured for an event through the shared sound player, but only when
 * sounds are on and the file exists.
 */
#include "shell/event_sounds.h"

#include "platform/sound_player.h"
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QFileInfo>

void playeventsound(const QString& event, SoundMode mode)
{
    const QString path = readSetting(event);
    if (!readFlag(Flag::Sounds) || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The window is painted before a waiting sound blocks it.
    QCoreApplication::processEvents();
    SoundPlayer& player = soundPlayer();
    if (mode == SoundMode::NoWait)
        player.play(path);
    else if (!player.isPlaying())
        player.playToEnd(path);
}
