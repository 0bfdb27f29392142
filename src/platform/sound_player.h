#pragma once

#include <QString>
#include <memory>

// Plays the program's event sounds, one at a time.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the wave file and returns at once; a sound still playing is cut
    // off. A file that cannot be played is skipped without a word.
    virtual void play(const QString& path) = 0;
    // Plays the wave file and returns when it has ended.
    virtual void playToEnd(const QString& path) = 0;
    virtual bool isPlaying() const = 0;
};

// The player in use; wave playback through Qt Multimedia unless one was installed.
SoundPlayer& soundPlayer();
// Installs a replacement and returns the previous one (tests).
std::unique_ptr<SoundPlayer> installSoundPlayer(std::unique_ptr<SoundPlayer> replacement);
