/*
 * Checks playeventsound against a recording player installed in place of the real one. A sound is
 * played only when the named setting points to an existing file and the sounds switch isn't some
 * case of no; NoWait leads to play and Wait to playToEnd. Before every test, init installs a fresh
 * player, writes a small file and points successound at it, so each test starts from a sound that
 * would be heard.
 */
#include "platform/sound_player.h"
#include "shell/event_sounds.h"
#include "shell/settings_store.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Writes down what would have been played.
class RecordingPlayer : public SoundPlayer {
public:
    // Each call is logged with its kind and path, in call order.
    QStringList played;
    // What isPlaying reports, set by a test to stand for a sound still going.
    bool playing = false;

    void play(const QString& path) override { played << "play " + path; }
    void playToEnd(const QString& path) override { played << "to end " + path; }
    bool isPlaying() const override { return playing; }
};
} // namespace

class TestEventSounds : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The raw pointer is taken before ownership moves to installSoundPlayer, so the test can
        // still read the log.
        auto player = std::make_unique<RecordingPlayer>();
        m_player = player.get();
        installSoundPlayer(std::move(player));
        m_sound = m_dir.filePath("success.wav");
        QFile file(m_sound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a sound");
        file.close();
        writeSetting("successound", m_sound);
        // The sounds switch starts out absent in every test.
        removeSetting("sounds");
    }

    void theSoundsSwitch_data()
    {
        QTest::addColumn<QString>("sounds"); // null: absent
        QTest::addColumn<bool>("heard");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("yes") << "yes" << true;
        // Only no, in any case, silences sounds; off still plays.
        QTest::newRow("off") << "off" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("NO") << "NO" << false;
        QTest::newRow("No") << "No" << false;
    }
    void theSoundsSwitch()
    {
        QFETCH(QString, sounds);
        QFETCH(bool, heard);
        if (!sounds.isNull())
            writeSetting("sounds", sounds);
        playeventsound("successound", SoundMode::NoWait);
        playeventsound("successound", SoundMode::Wait);
        const QStringList expected{"play " + m_sound, "to end " + m_sound};
        QCOMPARE(m_player->played, heard ? expected : QStringList());
    }

    void missingFilesAreSilent()
    {
        // Each of these plays nothing: a file that doesn't exist, a setting never written, a
        // folder in place of a file, and a file removed after it was set.
        writeSetting("errorsound", m_dir.filePath("never-there.wav"));
        playeventsound("errorsound", SoundMode::NoWait);
        playeventsound("startsound", SoundMode::NoWait);
        writeSetting("exitsound", m_dir.path());
        playeventsound("exitsound", SoundMode::Wait);
        QFile::remove(m_sound);
        playeventsound("successound", SoundMode::NoWait);
        QCOMPARE(m_player->played, QStringList());
    }

    void aSoundStillPlaying()
    {
        m_player->playing = true;
        // A Wait request is skipped while another sound is playing, but a NoWait request still
        // plays.
        playeventsound("successound", SoundMode::Wait);
        QCOMPARE(m_player->played, QStringList());
        playeventsound("successound", SoundMode::NoWait);
        QCOMPARE(m_player->played, QStringList{"play " + m_sound});
    }

private:
    // The directory lives as long as the test object; init rewrites the file in it before each
    // test.
    QTemporaryDir m_dir;
    QString m_sound;
    RecordingPlayer* m_player = nullptr;
};

QTEST_MAIN(TestEventSounds)
#include "tst_event_sounds.moc"
