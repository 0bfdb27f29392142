/*
 * Keeps one SoundPlayer, a WaveSoundPlayer made on first use; installSoundPlayer swaps in another
 * and returns the old one so it can be put back.
 */
#include "platform/sound_player.h"

#include "platform/wave_sound_player.h"

namespace {
std::unique_ptr<SoundPlayer>& current()
{
    static std::unique_ptr<SoundPlayer> instance = std::make_unique<WaveSoundPlayer>();
    return instance;
}
} // namespace

SoundPlayer& soundPlayer()
{
    return *current();
}

std::unique_ptr<SoundPlayer> installSoundPlayer(std::unique_ptr<SoundPlayer> replacement)
{
    std::swap(current(), replacement);
    return replacement;
}
