/*
 * Builds Flash movie files in memory and checks that swfSizeFromHeader reads the stage size from
 * the frame rectangle in their header, and that swfSize does the same from a file. BitWriter packs
 * the rectangle's fields, and movieBody writes the rectangle followed by some trailing bytes.
 * movie puts the signature, version byte and length in front, and compresses the body with zlib
 * for 'C'. Input that is cut short, in another format, signed 'Z', or whose compressed stream is
 * broken must give no size.
 */
#include "editing/swf_size.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Writes values most significant bit first, as the movie header holds them.
class BitWriter {
public:
    void put(quint32 value, int count)
    {
        // Bits go out from bit count-1 down to 0. A new zero byte is appended whenever the bit
        // position reaches a byte boundary, and a set bit is ORed in at 0x80 >> (position % 8).
        // For example, put(15, 5) writes 01111, giving the byte 0x78 with three bits still free.
        for (int i = count - 1; i >= 0; --i) {
            if (m_bit % 8 == 0)
                m_bytes.append('\0');
            if ((value >> i) & 1u)
                m_bytes[m_bytes.size() - 1] = char(m_bytes.back() | (0x80 >> (m_bit % 8)));
            ++m_bit;
        }
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    // Counts the bits written so far; it carries over between calls, so fields are packed without
    // padding.
    int m_bit = 0;
};

// The frame rectangle in twips, followed by a little of the rest of a movie.
QByteArray movieBody(int xMin, int xMax, int yMin, int yMax, int bits)
{
    BitWriter writer;
    // The first five bits give the width of each of the four fields that follow.
    writer.put(quint32(bits), 5);
    for (int value : {xMin, xMax, yMin, yMax})
        writer.put(quint32(value) & ((1u << bits) - 1), bits);
    // The rectangle is padded only to the end of its last byte, and the rest of the movie follows
    // it.
    return writer.bytes() + QByteArray("\x00\x18\x01\x00", 4) + QByteArray(64, 'x');
}

QByteArray movie(char kind, const QByteArray& body)
{
    QByteArray header;
    header.append(kind).append("WS").append(char(10));
    // The length is that of the whole uncompressed movie, header included, written least
    // significant byte first.
    const quint32 length = quint32(8 + body.size());
    for (int i = 0; i < 4; ++i)
        header.append(char((length >> (8 * i)) & 0xff));
    if (kind == 'C')
        return header + qCompress(body).mid(4); // zlib stream without Qt's length prefix
    return header + body;
}
} // namespace

// The stage size of Flash movies, read from their header.
class TestSwfSize : public QObject {
    Q_OBJECT
private slots:
    void readsTheFrameRectangle_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        const QByteArray stage = movieBody(0, 6400, 0, 4800, 15);
        // 6400 by 4800 twips, at twenty twips per pixel, gives 320 by 240.
        QTest::newRow("uncompressed") << movie('F', stage) << QSize(320, 240);
        QTest::newRow("compressed") << movie('C', stage) << QSize(320, 240);
        // The size is max minus min: 1800 - (-200) = 2000 twips, or 100 pixels, and 960 - (-40) =
        // 1000 twips, or 50 pixels.
        QTest::newRow("negative origin")
            << movie('F', movieBody(-200, 1800, -40, 960, 13)) << QSize(100, 50);
        QTest::newRow("widest fields")
            << movie('C', movieBody(0, 20 * 5000, 0, 20 * 4000, 31)) << QSize(5000, 4000);
    }
    void readsTheFrameRectangle()
    {
        QFETCH(QByteArray, file);
        const std::optional<QSize> size = swfSizeFromHeader(file);
        QVERIFY(size);
        QTEST(*size, "size");
    }

    void unreadableHeadersGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray stage = movieBody(0, 6400, 0, 4800, 15);
        QTest::newRow("empty") << QByteArray();
        // Eight bytes are the header alone, with no rectangle; ten bytes hold only part of the
        // rectangle's 65 bits (5 + 4 × 15).
        QTest::newRow("header only") << movie('F', stage).left(8);
        QTest::newRow("cut in the rectangle") << movie('F', stage).left(10);
        QTest::newRow("not a movie") << QByteArray("GIF89a and some more bytes here");
        QTest::newRow("LZMA movie") << movie('Z', stage);
        // The 'C' signature over an uncompressed body makes the inflate fail.
        QTest::newRow("broken compression") << movie('F', stage).replace(0, 1, "C");
    }
    void unreadableHeadersGiveNothing()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!swfSizeFromHeader(file));
    }

    void readsFiles()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("clip.swf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes after the movie do not change the size that is read.
        file.write(movie('C', movieBody(0, 6400, 0, 4800, 15)) + QByteArray(100000, 'y'));
        file.close();
        QCOMPARE(swfSize(file.fileName()), std::optional<QSize>(QSize(320, 240)));
        // A file that does not exist gives no size rather than an error.
        QVERIFY(!swfSize(dir.filePath("missing.swf")));
    }
};

QTEST_APPLESS_MAIN(TestSwfSize)
#include "tst_swf_size.moc"
