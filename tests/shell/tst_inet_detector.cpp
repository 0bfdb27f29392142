/*
 * Checks TINetDetector, which estimates whether the machine is online from its own addresses and,
 * when known, from the system's reachability, and reports changes through OnChanged.
 * ScriptedDetector overrides the two protected hooks so that each test sets what the detector
 * sees. check() runs one estimate, and a QTimer child runs it every DispatchInterval milliseconds
 * while the detector is Enabled.
 */
#include "shell/INetDetector.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
// A detector whose host addresses and system reachability the test sets.
class ScriptedDetector : public TINetDetector {
public:
    QList<QHostAddress> addresses;
    // An empty value stands for a system that gives no answer.
    std::optional<bool> reachable;

protected:
    QList<QHostAddress> ownAddresses() const override { return addresses; }
    std::optional<bool> systemReachable() const override { return reachable; }
};

QList<QHostAddress> parse(const QStringList& texts)
{
    QList<QHostAddress> list;
    for (const QString& text : texts)
        list << QHostAddress(text);
    return list;
}

// A real address and a loopback one, shared by the tests to flip the local estimate.
const QList<QHostAddress> real = parse({"192.168.1.20"});
const QList<QHostAddress> loopback = parse({"127.0.0.1"});
} // namespace

class TestInetDetector : public QObject {
    Q_OBJECT
private slots:
    void lastAddressDecides_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("online");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("loopback only") << QStringList{"127.0.0.1"} << false;
        QTest::newRow("real only") << QStringList{"10.1.2.3"} << true;
        QTest::newRow("loopback then real") << QStringList{"127.0.0.1", "10.1.2.3"} << true;
        QTest::newRow("real then loopback") << QStringList{"10.1.2.3", "127.0.0.1"} << false;
        QTest::newRow("other loopback address") << QStringList{"127.0.1.1"} << true;
        QTest::newRow("IPv6 is not looked at") << QStringList{"10.1.2.3", "::1"} << true;
        QTest::newRow("IPv6 only") << QStringList{"2001:db8::1"} << false;
    }
    void lastAddressDecides()
    {
        QFETCH(QStringList, addresses);
        QFETCH(bool, online);
        QCOMPARE(TINetDetector::onlineByAddresses(parse(addresses)), online);
    }

    void propertiesStartWithTheirDefaults()
    {
        TINetDetector detector;
        QCOMPARE(detector.property("Enabled").toBool(), true);
        QCOMPARE(detector.property("DispatchInterval").toUInt(), 1000u);
        QCOMPARE(detector.property("Online").toBool(), false);
        // Online is the detector's own estimate.
        QVERIFY(!detector.setProperty("Online", true));
        // The estimate is unchanged after the refused write.
        QCOMPARE(detector.Online(), false);
    }

    // Read together, the rows expect the result to be the local estimate or-ed with a known system
    // answer. One OnChanged comes when the local estimate differs from the value before, and, with
    // a known system answer, another comes when the final value differs from it. For example,
    // before true, local false and system true gives true with one signal.
    void oneCheck_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("localOnline");
        QTest::addColumn<int>("reachable"); // -1 unknown, 0 no, 1 yes
        QTest::addColumn<bool>("after");
        QTest::addColumn<int>("changes");
        QTest::newRow("local alone, offline to online") << false << true << -1 << true << 1;
        QTest::newRow("local alone, stays offline") << false << false << -1 << false << 0;
        QTest::newRow("local alone, online to offline") << true << false << -1 << false << 1;
        QTest::newRow("system says online") << false << false << 1 << true << 1;
        QTest::newRow("system says offline, local online") << false << true << 0 << true << 2;
        QTest::newRow("both online, change told twice") << false << true << 1 << true << 2;
        QTest::newRow("system brings back what local took") << true << false << 1 << true << 1;
        QTest::newRow("both offline, change told twice") << true << false << 0 << false << 2;
    }
    void oneCheck()
    {
        QFETCH(bool, before);
        QFETCH(bool, localOnline);
        QFETCH(int, reachable);
        QFETCH(bool, after);
        QFETCH(int, changes);
        ScriptedDetector detector;
        // Disabling stops the timer, so only the explicit check() calls below change the estimate.
        detector.setEnabled(false);
        detector.addresses = before ? real : loopback;
        // The first check sets the starting estimate the row asks for.
        detector.check();
        QCOMPARE(detector.Online(), before);

        detector.addresses = localOnline ? real : loopback;
        if (reachable >= 0)
            detector.reachable = reachable == 1;
        // The spy is made after the first check, so it counts only the second check's signals.
        QSignalSpy changed(&detector, &TINetDetector::OnChanged);
        detector.check();
        QCOMPARE(detector.Online(), after);
        QCOMPARE(changed.count(), changes);
        if (changes)
            QCOMPARE(changed.first().first().value<QObject*>(), &detector);
    }

    // The timer starts active at 1000 ms, follows a new interval, stops at interval 0 or when
    // disabled, and on re-enabling restarts with the last interval set.
    void timerRunsWhileEnabledWithAnInterval()
    {
        TINetDetector detector;
        auto* timer = detector.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);

        detector.setDispatchInterval(500);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        detector.setDispatchInterval(0);
        QVERIFY(!timer->isActive());
        detector.setEnabled(false);
        detector.setDispatchInterval(300);
        QVERIFY(!timer->isActive());
        detector.setEnabled(true);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 300);
    }

    // Timer ticks alone move the estimate, and disabling or a zero interval freezes it at its last
    // value even though the addresses have changed.
    void ticksCheckAndStoppedTimersFreezeTheEstimate()
    {
        ScriptedDetector detector;
        detector.addresses = real;
        detector.setDispatchInterval(10);
        QTRY_VERIFY(detector.Online());

        detector.addresses = loopback;
        detector.setEnabled(false);
        // Several 10 ms intervals pass with no change.
        QTest::qWait(60);
        QVERIFY(detector.Online());

        detector.setEnabled(true);
        detector.setDispatchInterval(0);
        QTest::qWait(60);
        QVERIFY(detector.Online());

        detector.setDispatchInterval(10);
        QTRY_VERIFY(!detector.Online());
    }

    // Setting the interval and Enabled to the values they already hold must not restart a running
    // timer.
    void settingTheSameValueKeepsTheTimerRunning()
    {
        TINetDetector detector;
        detector.setDispatchInterval(300);
        auto* timer = detector.findChild<QTimer*>();
        QTest::qWait(150);
        const int remaining = timer->remainingTime();
        // A restart would put the full interval back.
        detector.setDispatchInterval(300);
        detector.setEnabled(true);
        QVERIFY(timer->remainingTime() <= remaining);
    }
};

// An event loop is needed for the timer and the waits.
QTEST_MAIN(TestInetDetector)
#include "tst_inet_detector.moc"
