/*
 * Tests how NowPlaying turns media players on a private D-Bus into the two insert entries and the
 * last-message panel text, and checks the text functions mediaPlayerText, winampTitle and
 * winampCaptionOf on their own. Each test gets a fresh connection, MprisPlayers, editor, command
 * recorder, two QActions and NowPlaying from init. It then starts FakeMediaPlayer instances on the
 * bus and calls pollUntilAnswered. Only after that does it read the actions' enabled state and the
 * panel, and, after triggering an action, the editor body. cleanup tears the objects down so that
 * NowPlaying goes before what it was built from.
 */
#include "editor_test_main.h"
#include "platform/fake_media_player.h"
#include "platform/private_bus.h"

#include "editing/html_editor.h"
#include "editing/now_playing.h"
#include "editing/now_playing_text.h"
#include "platform/mpris_players.h"
#include "support/recording_commands.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// The now-playing texts, and the poll and the two insert entries against
// media players on a bus the test starts.
class TestNowPlaying : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // start() reports a problem as text, empty on success; the bus is started once and shared
        // by every test in the class.
        const QString problem = m_bus.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        // Each test opens its own connection under the name "now-playing", and cleanup disconnects
        // it by that same name.
        m_connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address(), "now-playing"));
        m_players = std::make_unique<MprisPlayers>(*m_connection);
        m_editor = std::make_unique<HtmlEditor>();
        m_commands = std::make_unique<RecordingCommands>();
        m_mediaPlayer = std::make_unique<QAction>("Insert now playing ");
        m_winamp = std::make_unique<QAction>("Insert now playing");
        // NowPlaying receives references to the players, editor and commands, and the two actions
        // whose enabled state the tests read after each poll.
        m_nowPlaying = std::make_unique<NowPlaying>(*m_players, *m_editor, *m_commands,
                                                    m_mediaPlayer.get(), m_winamp.get());
    }
    void cleanup()
    {
        // NowPlaying is reset first because it was built from references to the players. The
        // players go before the connection they were given, and only then is the named connection
        // dropped.
        m_nowPlaying.reset();
        m_players.reset();
        m_connection.reset();
        QDBusConnection::disconnectFromBus("now-playing");
        m_editor.reset();
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
    }

    void mediaPlayerText_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Author and title are joined by " -  " with two spaces. A missing author drops the
        // separator but keeps the leading space, while a missing title keeps the whole separator.
        QTest::newRow("artist and song") << "Artist"
                                         << "Song"
                                         << "Artist -  Song";
        QTest::newRow("song alone") << ""
                                    << "Song"
                                    << " Song";
        // A one-letter title is treated as no title, so with no author the text is empty rather
        // than " X"; two letters are already enough.
        QTest::newRow("one-letter title counts as empty") << ""
                                                          << "X"
                                                          << "";
        QTest::newRow("two letters") << ""
                                     << "XY"
                                     << " XY";
        QTest::newRow("artist alone") << "A"
                                      << ""
                                      << "A -  ";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
    }
    void mediaPlayerText()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QCOMPARE(::mediaPlayerText(author, title), text);
    }

    void winampTitle_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        // The leading track number "12. " and the closing marker are cut, leaving artist and song
        // joined by a single-spaced dash.
        QTest::newRow("track, artist, song") << "12. Artist - Song - Winamp"
                                             << "Artist - Song";
        QTest::newRow("no - Winamp") << "Winamp 5.9"
                                     << "";
        // Only the text before the first marker counts, so a caption that repeats itself still
        // yields one song.
        QTest::newRow("scrolling caption: up to its first - Winamp")
            << "7. Song - Winamp *** 7. Song - Winamp ***"
            << "Song";
        QTest::newRow("no track number") << "Song - Winamp"
                                         << "Song";
        QTest::newRow("winamp alone") << "- Winamp"
                                      << "";
        // Worked length: 3 + 247 = 250 characters come before " - Winamp", so the marker ends at
        // character 259, beyond the 254 the row name gives as the limit, and no title is found.
        QTest::newRow("- Winamp past 254 characters") << "1. " + QString(247, 'x') + " - Winamp"
                                                      << "";
    }
    void winampTitle()
    {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QCOMPARE(::winampTitle(caption), title);
    }

    // The caption a playing player stands for reads back as its artist and title.
    void winampCaptionOfAPlayer_data()
    {
        QTest::addColumn<QStringList>("artists");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("track");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full") << QStringList{"Artist"} << "Song" << 12
                              << "12. Artist - Song - Winamp"
                              << "Artist - Song";
        // A track of 0 is written as "1.", and several artists are joined by ", ".
        QTest::newRow("two artists, no track")
            << QStringList{"A", "B"} << "Song" << 0 << "1. A, B - Song - Winamp"
            << "A, B - Song";
        QTest::newRow("no artist") << QStringList{} << "Song" << 3 << "3. Song - Winamp"
                                   << "Song";
        // With no title the caption is the bare word without any dash, which winampTitle reads
        // back as empty.
        QTest::newRow("no title") << QStringList{"Artist"} << "" << 3 << "Winamp"
                                  << "";
    }
    void winampCaptionOfAPlayer()
    {
        QFETCH(QStringList, artists);
        QFETCH(QString, title);
        QFETCH(int, track);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        const MprisPlayer player{"org.mpris.MediaPlayer2.x", "Playing", artists, title, track};
        QCOMPARE(winampCaptionOf(player), caption);
        // Reading the built caption back through winampTitle shows that the two functions agree on
        // one caption format.
        QCOMPARE(::winampTitle(winampCaptionOf(player)), shown);
    }

    void noPlayerEmptiesThePanel()
    {
        // The panel is filled first so the test can see a poll with no players actively clear it.
        m_commands->panels[LastMessagePanel] = "earlier text";
        pollUntilAnswered();
        QVERIFY(!m_mediaPlayer->isEnabled());
        QVERIFY(!m_winamp->isEnabled());
        QCOMPARE(m_commands->panels.value(LastMessagePanel), QString());
        // Triggering a disabled action inserts nothing, so the body stays empty.
        m_mediaPlayer->trigger();
        QCOMPARE(m_editor->bodyContent(), QString());
    }

    // Both entries stand for a playing player; the Winamp line stays.
    void playingPlayer()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        player.play("Playing", {"Artist"}, "Song", 12);
        pollUntilAnswered();
        QVERIFY(m_mediaPlayer->isEnabled());
        QVERIFY(m_winamp->isEnabled());
        // For a playing player the panel carries the "[AMP]" prefix and the single-spaced form.
        QCOMPARE(m_commands->panels.value(LastMessagePanel),
                 QString("[AMP] Listening to : Artist - Song"));
        m_mediaPlayer->trigger();
        // The media-player entry inserts the two-spaced form, while the m_winamp entry below
        // inserts the single-spaced one; newDocument between them leaves one insertion per check.
        QCOMPARE(m_editor->bodyContent(), QString("Listening to : Artist -  Song"));
        m_editor->newDocument();
        m_winamp->trigger();
        QCOMPARE(m_editor->bodyContent(), QString("Listening to : Artist - Song"));
    }

    void pausedPlayerIsTheMediaPlayersOnly()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        player.play("Paused", {"Artist"}, "Song", 12);
        pollUntilAnswered();
        QVERIFY(m_mediaPlayer->isEnabled());
        // Paused is enough for the media-player entry but not for the m_winamp one, and the panel
        // then shows the "[WMP]" prefix with the two-spaced text.
        QVERIFY(!m_winamp->isEnabled());
        QCOMPARE(m_commands->panels.value(LastMessagePanel),
                 QString("[WMP] Listening to : Artist -  Song"));
    }

    void playingPlayerWinsOverPausedOne()
    {
        // The paused player comes first both by creation and by name, so the playing one can only
        // win by its status.
        FakeMediaPlayer paused(m_bus.address(), "alpha");
        paused.play("Paused", {"Paused artist"}, "Paused song");
        FakeMediaPlayer playing(m_bus.address(), "beta");
        playing.play("Playing", {"Artist"}, "Song");
        pollUntilAnswered();
        m_mediaPlayer->trigger();
        QCOMPARE(m_editor->bodyContent(), QString("Listening to : Artist -  Song"));
    }

    void oneLetterTitleLeavesTheMediaPlayerEntryOff()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        // "X" gives an empty mediaPlayerText, as in the table above, and an empty text leaves the
        // entry disabled.
        player.play("Paused", {}, "X");
        pollUntilAnswered();
        QVERIFY(!m_mediaPlayer->isEnabled());
        m_mediaPlayer->trigger();
        QCOMPARE(m_editor->bodyContent(), QString());
    }

    // A player without a title reads "Winamp" alone, a caption without
    // "- Winamp": the line is inserted all the same, with no song.
    void captionWithoutWinampInsertsTheBareLine()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        player.play("Playing", {}, QString());
        pollUntilAnswered();
        QVERIFY(m_winamp->isEnabled());
        // With no title the panel holds the prefix and "Listening to : " with its trailing space,
        // yet the m_winamp entry stays enabled.
        QCOMPARE(m_commands->panels.value(LastMessagePanel), QString("[AMP] Listening to : "));
        m_winamp->trigger();
        // The body is read with its surrounding blanks trimmed.
        QCOMPARE(m_editor->bodyContent(), QString("Listening to :"));
    }

    void stoppedPlayerKeepsTheLastText()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        player.play("Playing", {"Artist"}, "Song", 1);
        pollUntilAnswered();
        // Switching the same player to Stopped and polling again turns both entries off but leaves
        // the panel text, unlike the case with no player at all.
        player.play("Stopped", {"Artist"}, "Song", 1);
        pollUntilAnswered();
        QVERIFY(!m_winamp->isEnabled());
        QVERIFY(!m_mediaPlayer->isEnabled());
        QCOMPARE(m_commands->panels.value(LastMessagePanel),
                 QString("[AMP] Listening to : Artist - Song"));
    }

    void songTextIsInsertedAsText()
    {
        FakeMediaPlayer player(m_bus.address(), "one");
        // Worked example: "A&B" reads back as "A&amp;B" and "<Live>" as "&lt;Live&gt;" in both
        // inserted forms.
        player.play("Playing", {"A&B"}, "Rock & Roll <Live>", 2);
        pollUntilAnswered();
        m_mediaPlayer->trigger();
        QCOMPARE(m_editor->bodyContent(),
                 QString("Listening to : A&amp;B -  Rock &amp; Roll &lt;Live&gt;"));
        m_editor->newDocument();
        m_winamp->trigger();
        QCOMPARE(m_editor->bodyContent(),
                 QString("Listening to : A&amp;B - Rock &amp; Roll &lt;Live&gt;"));
    }

    // A player that never answers holds up neither the poll nor the others.
    void hungPlayerIsPassedOver()
    {
        FakeMediaPlayer hung(m_bus.address(), "alpha");
        // The test passes only if refreshed still arrives within the 5000 ms waits despite alpha,
        // and beta's paused song reaches the panel.
        hung.hang();
        FakeMediaPlayer player(m_bus.address(), "beta");
        player.play("Paused", {"Artist"}, "Song");
        pollUntilAnswered();
        QVERIFY(m_mediaPlayer->isEnabled());
        QCOMPARE(m_commands->panels.value(LastMessagePanel),
                 QString("[WMP] Listening to : Artist -  Song"));
    }

private:
    // Polls until a round of answers is in, then once more to show it.
    void pollUntilAnswered()
    {
        // The spy exists before poll() so a refreshed emitted during the call is already counted;
        // only when none was does it wait, up to 5000 ms.
        QSignalSpy answered(m_players.get(), &MprisPlayers::refreshed);
        m_nowPlaying->poll();
        QVERIFY(answered.count() > 0 || answered.wait(5000));
        // The second poll is followed by a wait for a further refreshed, so tests read state only
        // after a second round has finished.
        m_nowPlaying->poll();
        QSignalSpy second(m_players.get(), &MprisPlayers::refreshed);
        QVERIFY(second.wait(5000));
    }

    // Started once in initTestCase; every connection and FakeMediaPlayer is pointed at its
    // address.
    PrivateBus m_bus;
    // Set by init from ScriptedPrompter::install() and checked by cleanup.
    ScriptedPrompter* m_prompter = nullptr;
    std::unique_ptr<QDBusConnection> m_connection;
    std::unique_ptr<MprisPlayers> m_players;
    std::unique_ptr<HtmlEditor> m_editor;
    std::unique_ptr<RecordingCommands> m_commands;
    std::unique_ptr<QAction> m_mediaPlayer;
    std::unique_ptr<QAction> m_winamp;
    std::unique_ptr<NowPlaying> m_nowPlaying;
};

QUILLORA_EDITOR_TEST_MAIN(TestNowPlaying)
#include "tst_now_playing.moc"
