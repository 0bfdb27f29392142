/*
 * Starts the built program as separate processes to check its single-instance lock file in the
 * runtime directory, whose first line holds the owner's process id. startOwner waits until that id
 * matches the started process, and expectSilentExit requires a later start to end normally with
 * code 0 and no output. Every started process is kept in m_processes so cleanup can kill and
 * delete it and remove the lock file before the next test.
 */
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

// Starts the real program, so that the lock is tried by separate processes
// exactly as a user's second start would.
class TestSingleInstance : public QObject {
    Q_OBJECT
private:
    QString lockFile() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
               "/QuilloraMutex_QL.lock";
    }

    // The process id recorded in the lock file, 0 when there is none.
    qint64 lockOwner() const
    {
        QFile file(lockFile());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        // A first line that is not a number also yields 0, because toLongLong returns 0 when
        // conversion fails.
        return file.readLine().trimmed().toLongLong();
    }

    QProcess* start(const QStringList& arguments = {"/NOSPLASH"})
    {
        auto* process = new QProcess(this);
        m_processes.append(process);
        process->start(QUILLORA_BINARY_DIR "/quillora", arguments);
        // A process that failed to start stays in m_processes so cleanup still deletes it; the
        // caller gets null.
        return process->waitForStarted() ? process : nullptr;
    }

    // Starts an instance and waits until it holds the lock.
    QProcess* startOwner()
    {
        QProcess* process = start();
        // Gives up after ten seconds, returning null so a test cannot go on with an instance that
        // never took the lock.
        if (process && !QTest::qWaitFor([&] { return lockOwner() == process->processId(); }, 10000))
            return nullptr;
        return process;
    }

    void expectSilentExit(QProcess* second)
    {
        QVERIFY(second);
        QVERIFY2(second->waitForFinished(10000), "the second instance kept running");
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        // A silent exit means nothing at all on stdout or stderr.
        QCOMPARE(second->readAllStandardOutput(), QByteArray());
        QCOMPARE(second->readAllStandardError(), QByteArray());
    }

    QList<QProcess*> m_processes;

private slots:
    void cleanup()
    {
        for (QProcess* process : std::as_const(m_processes)) {
            process->kill();
            // Waiting after kill lets the process end before its QProcess is deleted.
            process->waitForFinished();
            delete process;
        }
        m_processes.clear();
        // Removes the lock a killed owner left behind so the next test starts without one.
        QFile::remove(lockFile());
    }

    void secondStartExitsSilentlyWhileTheFirstRuns()
    {
        QProcess* first = startOwner();
        QVERIFY(first);
        // The second start carries a URL argument; it must still exit at once and leave the lock
        // with the first instance.
        expectSilentExit(start({"/url:http%3A%2F%2Fexample.org"}));
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockOwner(), first->processId());
    }

    void longRunningInstanceStillHoldsTheLock()
    {
        QProcess* first = startOwner();
        QVERIFY(first);
        QFile lock(lockFile());
        QVERIFY(lock.open(QIODevice::ReadWrite));
        // Ages the lock by two days so a start that treated old locks as stale would take it over;
        // the running owner must keep it.
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                 QFileDevice::FileModificationTime));
        lock.close();
        expectSilentExit(start());
        QCOMPARE(first->state(), QProcess::Running);
    }

    void lockOfACrashedInstanceIsTakenOver()
    {
        QProcess* crashed = startOwner();
        QVERIFY(crashed);
        const qint64 deadId = crashed->processId();
        crashed->kill();
        QVERIFY(crashed->waitForFinished());
        // Killing leaves the lock in place with the dead id, which the next start has to take
        // over.
        QCOMPARE(lockOwner(), deadId);

        QProcess* next = startOwner();
        QVERIFY2(next, "a lock left by a crashed instance blocked the next start");
        QCOMPARE(next->state(), QProcess::Running);
        expectSilentExit(start());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
