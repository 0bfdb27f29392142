/*
 * Works out a wave file's playing time from its header alone. waveDuration checks the 12-byte
 * RIFF/WAVE preamble, then walks the chunk headers in file order with readChunkHeader. It takes
 * the byte rate from the "fmt " chunk through byteRateOf and divides the length of the "data"
 * chunk by it. A "data" chunk met before a usable "fmt " chunk gives no duration.
 */
#include "platform/wave_file.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace {
// The format tags accepted in the first two bytes of a "fmt " body; any other tag gives a byte
// rate of 0.
constexpr quint16 formatPcm = 1;
constexpr quint16 formatFloat = 3;
constexpr quint16 formatExtensible = 0xFFFE;

struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

// A chunk header is four id bytes followed by the little-endian size of the body; a short read, as
// at end of file, gives nullopt and so ends the chunk walk.
std::optional<ChunkHeader> readChunkHeader(QFile& file)
{
    const QByteArray header = file.read(8);
    if (header.size() != 8)
        return std::nullopt;
    return ChunkHeader{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}

// Bytes per second from a "fmt " chunk body; 0 when it is no format we play.
quint32 byteRateOf(const QByteArray& format)
{
    // The byte rate sits at offset 8, after the 2-byte tag, the 2-byte channel count and the
    // 4-byte sample rate, so a body shorter than 16 bytes cannot hold it.
    if (format.size() < 16)
        return 0;
    const auto tag = qFromLittleEndian<quint16>(format.constData());
    if (tag != formatPcm && tag != formatFloat && tag != formatExtensible)
        return 0;
    return qFromLittleEndian<quint32>(format.constData() + 8);
}
} // namespace

std::optional<std::chrono::milliseconds> waveDuration(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    quint32 byteRate = 0;
    while (const auto chunk = readChunkHeader(file)) {
        const qint64 body = file.pos();
        if (chunk->id == "data") {
            if (byteRate == 0)
                return std::nullopt;
            // Streamed files may claim more data than they hold.
            const qint64 held = std::min<qint64>(chunk->size, file.size() - body);
            // Multiplying before dividing keeps the fraction of a second: a 176400-byte data chunk
            // at 44100 bytes per second gives 176400 * 1000 / 44100 = 4000 ms.
            return std::chrono::milliseconds(held * 1000 / byteRate);
        }
        if (chunk->id == "fmt ")
            byteRate = byteRateOf(file.read(chunk->size));
        // Chunks are padded to an even length.
        if (!file.seek(body + chunk->size + (chunk->size & 1)))
            return std::nullopt;
    }
    return std::nullopt;
}
