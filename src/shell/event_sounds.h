#pragma once

#include "shell/main_commands.h"

#include <QString>

// Plays the sound configured for an event ("startsound", "exitsound",
// "errorsound", "successound"): the settings value of that name holds the
// path of a wave file. Silent when sounds are switched off or the file is
// missing or cannot be played. NoWait cuts off a sound still playing; Wait
// plays to the end but gives way to a sound still playing.
void playeventsound(const QString& event, SoundMode mode);
