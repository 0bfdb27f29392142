/*
 * Tests waveDuration and WaveSoundPlayer on WAVE files built byte by byte in a temporary folder.
 * The helpers assemble RIFF files from little-endian fields and chunks. This lets the data-driven
 * test cover padded extra chunks, an oversized data length, float and compressed formats, data
 * before its format chunk, and files that are not WAVE at all, with -1 standing for no duration.
 * The player tests check that playToEnd() returns within a bound even without audio output, that
 * broken files are skipped, and that play() returns at once and stops the current sound when a new
 * one is started.
 */
#include "platform/wave_file.h"
#include "platform/wave_sound_player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
QByteArray le32(quint32 value)
{
    // Four bytes in little-endian order, the byte order of every RIFF field, for example 16000
    // becomes 80 3E 00 00.
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray& id, const QByteArray& body)
{
    // The size field counts the body only; an odd-length body gets one padding byte after it, so
    // "odd" (3 bytes) becomes 4 + 4 + 3 + 1 = 12 bytes.
    QByteArray bytes = id + le32(body.size()) + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

// 16-bit mono PCM at 8000 Hz: 16000 bytes a second.
QByteArray formatChunk(quint16 tag = 1)
{
    // The fields are, in order: format tag, 1 channel, a rate of 8000, 16000 bytes per second,
    // 2-byte blocks and 16 bits per sample. Tag 1 is PCM; the data rows also use 3 and 2.
    return chunk("fmt ", le16(tag) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16));
}

QByteArray squareWave(int milliseconds)
{
    QByteArray samples;
    // 8 samples per millisecond at 8000 Hz, each of 2 bytes, so 500 ms is 4000 samples or 8000
    // bytes. The sign flips every 20 samples, a 40-sample period.
    for (int i = 0; i < 8 * milliseconds; ++i)
        samples += le16(i % 40 < 20 ? 6000 : quint16(-6000));
    return samples;
}

QByteArray riff(const QByteArray& chunks)
{
    // The RIFF size counts the "WAVE" tag plus all chunks, but not the first 8 bytes.
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

QByteArray wave(int milliseconds)
{
    return riff(formatChunk() + chunk("data", squareWave(milliseconds)));
}
} // namespace

class TestWaveSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void durationFromTheHeader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("milliseconds"); // -1: not a wave file we play

        QTest::newRow("plain") << wave(500) << qint64(500);
        QTest::newRow("extra chunk, odd length, before the data")
            << riff(formatChunk() + chunk("LIST", "odd") + chunk("data", squareWave(250)))
            << qint64(250);
        // The data size claims far more than is present; the expected 100 ms is the length of the
        // samples actually in the file.
        QTest::newRow("data size claims more than the file holds")
            << riff(formatChunk()) + "data" + le32(0xFFFFFFF0) + squareWave(100) << qint64(100);
        QTest::newRow("float samples")
            << riff(formatChunk(3) + chunk("data", squareWave(40))) << qint64(40);
        QTest::newRow("compressed format")
            << riff(formatChunk(2) + chunk("data", squareWave(40))) << qint64(-1);
        QTest::newRow("data before its format")
            << riff(chunk("data", squareWave(40)) + formatChunk()) << qint64(-1);
        QTest::newRow("no data") << riff(formatChunk()) << qint64(-1);
        QTest::newRow("not RIFF") << QByteArray("ID3\x03 this is an mp3") << qint64(-1);
        QTest::newRow("RIFF but not WAVE") << QByteArray("RIFF\x04\0\0\0AVI ") << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
    }
    void durationFromTheHeader()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, milliseconds);
        const QString path = m_dir.filePath("sound.wav");
        writeFile(path, file);
        const auto duration = waveDuration(path);
        // A missing duration is mapped to -1 so that it can be compared with the table's column.
        QCOMPARE(duration ? qint64(duration->count()) : -1, milliseconds);
    }

    void aMissingFileHasNoDuration() { QVERIFY(!waveDuration(m_dir.filePath("gone.wav"))); }

    // Whatever the audio output does (here there may be none), waiting ends.
    void waitingEndsByTheSoundsLengthPlusAMargin()
    {
        const QString path = m_dir.filePath("short.wav");
        writeFile(path, wave(200));
        WaveSoundPlayer player;
        QElapsedTimer clock;
        clock.start();
        player.playToEnd(path);
        // The whole call must finish within the sound's 200 ms plus the fixed allowances added
        // here.
        QVERIFY2(clock.elapsed() < 200 + 1500 + 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!player.isPlaying());
    }

    void aFileThatCannotBePlayedIsSkipped()
    {
        const QString path = m_dir.filePath("broken.wav");
        // Starts with "RIFF" but has no WAVE tag or chunks; neither playToEnd() nor play() may
        // leave a sound playing.
        writeFile(path, "RIFFjunkjunkjunk");
        WaveSoundPlayer player;
        player.playToEnd(path);
        QVERIFY(!player.isPlaying());
        player.play(path);
        QVERIFY(!player.isPlaying());
    }

    void playReturnsAtOnceAndANewSoundCutsOffTheOldOne()
    {
        const QString longer = m_dir.filePath("long.wav");
        writeFile(longer, wave(3000));
        const QString broken = m_dir.filePath("broken.wav");
        writeFile(broken, "not a wave");
        WaveSoundPlayer player;
        player.play(longer);
        // play() has returned while the three-second sound is still going.
        QVERIFY(player.isPlaying());
        player.play(broken);
        // Starting a file that cannot be played still stops the sound that was playing.
        QVERIFY(!player.isPlaying());
    }

private:
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // Truncate keeps a longer earlier sound.wav, written by another data row, from leaving
        // bytes behind.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWaveSoundPlayer)
#include "tst_wave_sound_player.moc"
