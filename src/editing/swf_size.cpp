#include "editing/swf_size.h"

#include <QByteArray>
#include <QFile>
#include <zlib.h>

namespace {
// Signature, version and file length come before the frame rectangle, which
// takes at most 17 bytes (5 bits of field width, four fields of up to 31 bits).
constexpr int fixedHeader = 8;
constexpr int largestRectangle = 17;
constexpr int twipsPerPixel = 20;

// Reads the frame rectangle from the bytes after the fixed header.
class BitReader {
public:
    explicit BitReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }

    // Unsigned value of the next `count` bits, most significant first.
    quint32 take(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            const auto byte = static_cast<quint8>(m_bytes.at(m_bit / 8));
            value = (value << 1) | ((byte >> (7 - m_bit % 8)) & 1u);
        }
        return value;
    }

    qint32 takeSigned(int count)
    {
        const quint32 value = take(count);
        if (count > 0 && count < 32 && (value & (1u << (count - 1))))
            return static_cast<qint32>(value | (~0u << count));
        return static_cast<qint32>(value);
    }

    bool has(int count) const { return m_bit + count <= m_bytes.size() * 8; }

private:
    const QByteArray& m_bytes;
    int m_bit = 0;
};

// Only the beginning of the compressed body is inflated: the header needs no more.
std::optional<QByteArray> inflateStart(const QByteArray& compressed)
{
    QByteArray out(largestRectangle, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const auto produced = static_cast<int>(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return std::nullopt;
    out.truncate(produced);
    return out;
}

std::optional<QSize> frameSize(const QByteArray& rectangle)
{
    BitReader bits(rectangle);
    if (!bits.has(5))
        return std::nullopt;
    const int width = static_cast<int>(bits.take(5));
    if (!bits.has(4 * width))
        return std::nullopt;
    const qint64 xMin = bits.takeSigned(width);
    const qint64 xMax = bits.takeSigned(width);
    const qint64 yMin = bits.takeSigned(width);
    const qint64 yMax = bits.takeSigned(width);
    if (xMax < xMin || yMax < yMin)
        return std::nullopt;
    return QSize(static_cast<int>((xMax - xMin) / twipsPerPixel),
                 static_cast<int>((yMax - yMin) / twipsPerPixel));
}
} // namespace

std::optional<QSize> swfSizeFromHeader(const QByteArray& start)
{
    if (start.size() <= fixedHeader || start.at(1) != 'W' || start.at(2) != 'S')
        return std::nullopt;
    const QByteArray body = start.mid(fixedHeader);
    if (start.at(0) == 'F')
        return frameSize(body.left(largestRectangle));
    if (start.at(0) != 'C')
        return std::nullopt;
    const std::optional<QByteArray> inflated = inflateStart(body);
    if (!inflated)
        return std::nullopt;
    return frameSize(*inflated);
}

std::optional<QSize> swfSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Enough compressed bytes for the rectangle in any practical movie.
    return swfSizeFromHeader(file.read(4096));
}
