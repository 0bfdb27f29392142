#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The playing time of a RIFF wave file (PCM, float or extensible format),
// from its header. nullopt when the file is missing or is no such wave file.
std::optional<std::chrono::milliseconds> waveDuration(const QString& path);
