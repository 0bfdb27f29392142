#pragma once

#include <QSize>
#include <optional>

class QString;

// The stage size, in pixels, that a Flash movie's header gives: the frame
// rectangle of an uncompressed ("FWS") or zlib-compressed ("CWS") file.
// Nothing when the file cannot be read or is not such a movie.
std::optional<QSize> swfSize(const QString& path);

// The same from the first bytes of a file (the whole file or more than its
// header).
std::optional<QSize> swfSizeFromHeader(const QByteArray& start);
