/*
 * Tests MprisPlayers, the client that lists the media players on a D-Bus bus, against fake players
 * on a private bus the test starts. Each test gets a fresh named connection and a fresh
 * MprisPlayers. It calls refresh(), which only sends the queries, and then waits for the refreshed
 * signal before reading players(). The tests cover ordering by service name, a player that hangs
 * being left out or keeping its last answer, and a departed player disappearing.
 */
#include "fake_media_player.h"
#include "private_bus.h"

#include "platform/mpris_players.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

// The media players of a bus the test starts, seen the way the now-playing
// poll sees them: asked without waiting, answered later, the last answer kept.
class TestMprisPlayers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = m_bus.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void init()
    {
        // A connection under the name "mpris-client", which cleanup() disconnects so that the next
        // init() can connect again under the same name.
        m_connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address(), "mpris-client"));
        QVERIFY(m_connection->isConnected());
        m_players = std::make_unique<MprisPlayers>(*m_connection);
    }
    void cleanup()
    {
        // The players are destroyed before the connection they were given, and only then is the
        // named connection dropped.
        m_players.reset();
        m_connection.reset();
        QDBusConnection::disconnectFromBus("mpris-client");
    }

    void busWithoutPlayersGivesNone()
    {
        QVERIFY(refreshed());
        QVERIFY(m_players->players().isEmpty());
    }

    void playerReportsItsTrack()
    {
        FakeMediaPlayer player(m_bus.address(), "first");
        // A non-ASCII title checks that the text arrives intact through the bus.
        player.play("Playing", {"Artist", "Guest"}, QString::fromUtf8("Sóng"), 12);
        QVERIFY(refreshed());
        const MprisPlayer expected{
            player.service(), "Playing", {"Artist", "Guest"}, QString::fromUtf8("Sóng"), 12};
        QCOMPARE(m_players->players(), QList<MprisPlayer>{expected});
    }

    void playersComeInServiceOrder()
    {
        // The players are created in reverse name order; the result must still put "alpha" first,
        // so the order comes from the service names.
        FakeMediaPlayer second(m_bus.address(), "zeta");
        FakeMediaPlayer first(m_bus.address(), "alpha");
        first.play("Paused", {}, "A");
        second.play("Stopped", {}, QString());
        QVERIFY(refreshed());
        QCOMPARE(m_players->players().size(), 2);
        QCOMPARE(m_players->players()[0].service, first.service());
        QCOMPARE(m_players->players()[0].playbackStatus, QString("Paused"));
        QCOMPARE(m_players->players()[1].playbackStatus, QString("Stopped"));
    }

    // refresh() only sends the questions: until the answers are in, the
    // last answer stands.
    void refreshReturnsBeforeTheAnswers()
    {
        FakeMediaPlayer player(m_bus.address(), "first");
        player.play("Playing", {"Artist"}, "Song");
        QSignalSpy finished(m_players.get(), &MprisPlayers::refreshed);
        m_players->refresh();
        // Right after refresh() the signal has not fired and the list is still the empty one from
        // before.
        QCOMPARE(finished.count(), 0);
        QVERIFY(m_players->players().isEmpty());
        QVERIFY(finished.wait(5000));
        QCOMPARE(m_players->players().size(), 1);
    }

    void hungPlayerDoesNotHoldUpTheOthers()
    {
        FakeMediaPlayer hung(m_bus.address(), "hung");
        // A player that never answers must not keep the refresh from finishing, or the working
        // player from being listed.
        hung.hang();
        FakeMediaPlayer player(m_bus.address(), "working");
        player.play("Playing", {"Artist"}, "Song");
        QVERIFY(refreshed());
        QCOMPARE(m_players->players().size(), 1);
        QCOMPARE(m_players->players()[0].service, player.service());
    }

    void playerThatStopsAnsweringKeepsItsLastAnswer()
    {
        FakeMediaPlayer player(m_bus.address(), "first");
        player.play("Playing", {"Artist"}, "Song");
        QVERIFY(refreshed());
        // Once the player stops answering, the refresh keeps its previous answer instead of
        // dropping it.
        player.hang();
        QVERIFY(refreshed());
        QCOMPARE(m_players->players().size(), 1);
        QCOMPARE(m_players->players()[0].title, QString("Song"));
    }

    void playerThatLeavesIsGone()
    {
        {
            FakeMediaPlayer player(m_bus.address(), "first");
            player.play("Playing", {"Artist"}, "Song");
            QVERIFY(refreshed());
            QCOMPARE(m_players->players().size(), 1);
        }
        // The player went away at the end of the block above, so this refresh must drop it.
        QVERIFY(refreshed());
        QVERIFY(m_players->players().isEmpty());
    }

private:
    bool refreshed()
    {
        // The spy is attached before refresh() so that a signal emitted during the call is
        // counted; count() covers that case, and otherwise the helper waits up to 5000 ms.
        QSignalSpy finished(m_players.get(), &MprisPlayers::refreshed);
        m_players->refresh();
        return finished.count() > 0 || finished.wait(5000);
    }

    PrivateBus m_bus;
    std::unique_ptr<QDBusConnection> m_connection;
    std::unique_ptr<MprisPlayers> m_players;
};

QTEST_GUILESS_MAIN(TestMprisPlayers)
#include "tst_mpris_players.moc"
