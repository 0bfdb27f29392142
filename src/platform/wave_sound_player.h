#pragma once

#include "platform/sound_player.h"

#include <QDeadlineTimer>
#include <QPointer>

class QSoundEffect;

// Wave files through Qt Multimedia. A sound counts as ended when the audio
// output says so, when it fails, or at the latest its playing time plus a
// margin after it started: without an audio device (or with one that never
// reports the end) nothing waits longer than that.
class WaveSoundPlayer : public SoundPlayer {
public:
    WaveSoundPlayer() = default;
    WaveSoundPlayer(const WaveSoundPlayer&) = delete;
    WaveSoundPlayer& operator=(const WaveSoundPlayer&) = delete;
    ~WaveSoundPlayer() override;

    void play(const QString& path) override;
    void playToEnd(const QString& path) override;
    bool isPlaying() const override;

private:
    // False when the file is no wave file we can play.
    bool start(const QString& path);
    void stopCurrent();

    // Owned by the application object, so that it goes before Qt Multimedia
    // does at exit even when this player lives longer.
    QPointer<QSoundEffect> m_effect;
    QDeadlineTimer m_givenUpAt;
};
