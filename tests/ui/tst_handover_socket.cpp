// The hand-over socket between two starts of the program keeps to one user:
// the running instance hears no other user, and a later start hands nothing
// to a socket another user made.
#include "platform/handover_listener.h"
#include "platform/handover_sender.h"

#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
// This uid and gid are what the intruder switches to and what the posing socket is given to. They
// only need to differ from the superuser running these tests.
constexpr uid_t OtherUser = 65534;

// These are all the group and other permission bits; none of them may be set on the listening
// socket.
QFile::Permissions othersPermissions()
{
    return QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
           QFile::WriteOther | QFile::ExeOther;
}
} // namespace

class TestHandoverSocket : public QObject {
    Q_OBJECT
private slots:
    void socketIsOpenToItsOwnerOnly()
    {
        QTemporaryDir folder;
        HandoverListener listener;
        const QString socket = folder.filePath("instance.socket");
        QVERIFY(listener.listen(socket));
        QVERIFY(QFile::exists(socket));
        QCOMPARE(QFile::permissions(socket) & othersPermissions(), QFile::Permissions());
    }

    void argumentsArriveWholeAndInOrder()
    {
        QTemporaryDir folder;
        HandoverListener listener;
        QSignalSpy handed(&listener, &HandoverListener::argumentsHandedOver);
        const QString socket = folder.filePath("instance.socket");
        QVERIFY(listener.listen(socket));
        // The arguments cover an escaped URL, an empty argument, a non-ASCII letter with quotes,
        // and a path containing a space. Any splitting, trimming or re-encoding on the way would
        // change what arrives.
        const QStringList arguments{"/url:http%3A%2F%2Fx.org", "", "/title:Caf\u00e9 \"day\"",
                                    "/home/w/a b.pos"};
        QVERIFY(handOverArguments(socket, arguments));
        QTRY_COMPARE(handed.count(), 1);
        // The first emission's first signal argument carries the whole list, and it must equal the
        // list that was sent.
        QCOMPARE(handed.first().first().toStringList(), arguments);
    }

    void aSocketLeftByAnEndedInstanceIsReplaced()
    {
        QTemporaryDir folder;
        const QString socket = folder.filePath("instance.socket");
        {
            HandoverListener ended;
            QVERIFY(ended.listen(socket));
        }
        QLocalServer leftOver;
        QVERIFY(leftOver.listen(socket));
        leftOver.close();
        HandoverListener listener;
        QVERIFY(listener.listen(socket));
    }

    void anotherUsersStartIsNotHeard()
    {
        if (getuid() != 0)
            QSKIP("Only the superuser can start a process as another user.");
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFile::Permissions(0x7755)));
        HandoverListener listener;
        QSignalSpy handed(&listener, &HandoverListener::argumentsHandedOver);
        const QString socket = folder.filePath("instance.socket");
        QVERIFY(listener.listen(socket));
        // Opened by mistake to everyone: the peer's user still counts.
        QVERIFY(QFile::setPermissions(socket, QFile::Permissions(0x7777)));

        QProcess intruder;
        // This runs in the child before exec. The group is dropped before the user, because after
        // setuid the process could no longer change its group. Exit code 3 marks a failed switch.
        intruder.setChildProcessModifier([] {
            if (setgid(OtherUser) != 0 || setuid(OtherUser) != 0)
                _exit(3);
        });
        // The system interpreter: one under the superuser's home is out of reach.
        intruder.start("/usr/bin/python3", {"-c",
                                            "import socket, sys\n"
                                            "s = socket.socket(socket.AF_UNIX)\n"
                                            "s.connect(sys.argv[1])\n"
                                            "s.sendall(b'/title:Intruder\\0')\n"
                                            "s.close()\n",
                                            socket});
        QVERIFY2(intruder.waitForFinished(), qPrintable(intruder.errorString()));
        // A nonzero exit, including the 3 from a failed switch, reports the child's stderr as the
        // failure message.
        QVERIFY2(intruder.exitCode() == 0, intruder.readAllStandardError().constData());

        // The owner's own start comes after it; by the time it is heard, the
        // intruder's earlier connection has been dealt with.
        QVERIFY(handOverArguments(socket, {"/title:Own"}));
        QTRY_VERIFY(!handed.isEmpty());
        // Exactly one emission, carrying only the owner's title, shows that /title:Intruder was
        // never handed on.
        QCOMPARE(handed.count(), 1);
        QCOMPARE(handed.first().first().toStringList(), QStringList{"/title:Own"});
    }

    void anotherUsersSocketIsNeverOpened()
    {
        if (getuid() != 0)
            QSKIP("Only the superuser can give a socket to another user.");
        QTemporaryDir folder;
        QLocalServer posing;
        const QString socket = folder.filePath("instance.socket");
        QVERIFY(posing.listen(socket));
        // The socket file now belongs to OtherUser, while this process still listens on it.
        QCOMPARE(chown(QFile::encodeName(socket).constData(), OtherUser, OtherUser), 0);

        // handOverArguments must report false, and no connection may be pending afterwards, so the
        // URL never reaches the other user's socket.
        QVERIFY(!handOverArguments(socket, {"/url:http%3A%2F%2Fsecret.example"}));
        QVERIFY(!posing.waitForNewConnection(0));
        QVERIFY(!posing.hasPendingConnections());
    }

    void noInstanceTakesNothing()
    {
        QTemporaryDir folder;
        // An ordinary empty file sits at the socket path and nothing listens on it, so the
        // hand-over reports false.
        QFile plain(folder.filePath("instance.socket"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(!handOverArguments(plain.fileName(), {"/title:x"}));
    }
};

QTEST_GUILESS_MAIN(TestHandoverSocket)
#include "tst_handover_socket.moc"
