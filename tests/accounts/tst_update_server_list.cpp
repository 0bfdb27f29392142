/*
 * Drives the server-list update dialog end to end against a local sandbox HTTP server, checking
 * what it downloads, what it shows, what it logs and which files it leaves behind. Each test
 * serves an announcement and the two lists it names, builds a dialog for the sandbox's lists
 * location and calls start(). It then inspects the requests the sandbox saw, whether the merge
 * page is showing, and the bytes of the catalogue and the working copies. init() resets the
 * sandbox, the user settings and the scripted prompter before every test, and cleanup() checks the
 * prompter afterwards, so every message the dialog raises has to be scripted with expectMessage
 * beforehand.
 */
#include "server_list_fixture.h"

#include "core/date_time_text.h"
#include "core/ini_file.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QPushButton>
#include <QSettings>
#include <QTcpServer>

namespace {
// Starting catalogue written by init(); tests compare the catalogue file with it afterwards to
// show that a run offering nothing leaves it untouched.
const QByteArray Catalogue = "[Local sandbox]\r\naddress=127.0.0.1\r\nport=8088\r\n";
// Request path the sandbox sees for the announcement, which the dialog asks for first on every
// networked run.
const QString Announcement = "/lists/server_update_list.ini";

// A port of 127.0.0.1 on which nothing listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // listen() without a port takes a free one; the server is destroyed on return, so the reported
    // port is left with no listener for the "refused" case.
    return server.serverPort();
}

QString statusLine(const QWidget& dialog)
{
    // The dialog's status label, found by object name; the failure tests match its text against
    // expected fragments.
    return part<QLabel>(dialog, "statusline").text();
}

QStringList logLines(const QWidget& dialog)
{
    // Empty lines are dropped, so the last element is the newest log line; each line has the form
    // "stamp : step", which the tests split on " : ".
    return part<QPlainTextEdit>(dialog, "memo").toPlainText().split('\n', Qt::SkipEmptyParts);
}
} // namespace

// The update's run: its downloads, working copies, failures and compare step.
class TestUpdateServerList : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxServer> m_sandbox;
    ScriptedPrompter* m_prompter = nullptr;

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxServer>();
        // Every test needs the sandbox, so a failed start stops the whole run with the server's
        // own error text.
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
    }

    void init()
    {
        QVERIFY(m_sandbox->clearScriptedAnswers());
        QVERIFY(m_sandbox->clearReceivedRequests());
        // Wipes stored settings such as http_timeout and 1stinstall that earlier tests wrote, so
        // each dialog reads its defaults.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        // Installs a fresh prompter for this test; the dialog's message boxes are answered from
        // its script instead of waiting for a user.
        m_prompter = &ScriptedPrompter::install();
        // Writes the default catalogue for tests that don't set their own; the withdrawal test
        // overrides it with an extra [Held] section.
        startWithCatalogue(Catalogue);
    }

    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void updateWordDecidesTheRun_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listsFetched");
        // Both lists are named in every row, so only the update word decides whether they are
        // fetched.
        const QByteArray lists = "path=servers.ini\r\ndeletelist=deletelist.ini\r\n";
        // The update word is trimmed and compared without case: "yes" with blanks still counts,
        // while "maybe" and "YES please" count as neither yes nor no, so no lists are fetched and
        // no message is scripted for them.
        QTest::newRow("Yes") << "update=Yes\r\n" + lists << QString() << true;
        QTest::newRow("yes with blanks") << "update = yes \r\n" + lists << QString() << true;
        QTest::newRow("No with message")
            << "update=No\r\nmessage=Nothing new today\r\n" + lists << "Nothing new today" << false;
        QTest::newRow("nO without message")
            << "update=nO\r\n" + lists << "Sorry no updates available" << false;
        // Without an update key the run behaves as "no" and shows the default message.
        QTest::newRow("absent") << lists << "Sorry no updates available" << false;
        QTest::newRow("maybe") << "update=maybe\r\n" + lists << QString() << false;
        QTest::newRow("YES please") << "update=YES please\r\n" + lists << QString() << false;
    }
    void updateWordDecidesTheRun()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, message);
        QFETCH(bool, listsFetched);
        serve(*m_sandbox, "server_update_list.ini", "[update_information]\r\n" + keys);
        serve(*m_sandbox, "servers.ini", "[Fresh]\r\naddress=fresh.example\r\n");
        serve(*m_sandbox, "deletelist.ini", "");
        // An empty message means no prompt is expected, so none is scripted.
        if (!message.isEmpty())
            m_prompter->expectMessage(message, Answer::Ok);

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        dialog.start();

        const QStringList lists{"/lists/servers.ini", "/lists/deletelist.ini"};
        // Requests are compared in order: the announcement always, then the services list and the
        // withdrawal list only when the word was yes.
        QCOMPARE(requestedPaths(*m_sandbox),
                 QStringList{Announcement} + (listsFetched ? lists : QStringList()));
        QCOMPARE(showsMergePage(dialog), listsFetched);
        // The announcement's own message is shown as information.
        if (!message.isEmpty())
            QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Information);
        // No row changes the catalogue; services are added only through the merge page.
        QCOMPARE(fileBytes(cataloguePath()), Catalogue);
    }

    // INI names ignore case: a section appended under a name that differs
    // only in case from an entry could never be read.
    void serviceDifferingOnlyInCaseCountsAsPresent_data()
    {
        QTest::addColumn<QByteArray>("services");
        QTest::addColumn<QStringList>("offered");
        // "[LOCAL SANDBOX]" matches the catalogue's "[Local sandbox]", so only Fresh is offered,
        // and the existing list keeps the catalogue's spelling.
        QTest::newRow("beside a new one")
            << QByteArray("[LOCAL SANDBOX]\r\naddress=other\r\n[Fresh]\r\naddress=f\r\n")
            << QStringList{"Fresh"};
        // With its only service already present nothing is offered, and the run ends with the
        // no-updates warning instead of the merge page.
        QTest::newRow("alone") << QByteArray("[local Sandbox]\r\naddress=other\r\n")
                               << QStringList();
    }
    void serviceDifferingOnlyInCaseCountsAsPresent()
    {
        QFETCH(QByteArray, services);
        QFETCH(QStringList, offered);
        serveUpdate(*m_sandbox, services, "");
        if (offered.isEmpty())
            m_prompter->expectMessage(NoUpdatesFound, Answer::Ok);

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        dialog.start();

        QCOMPARE(showsMergePage(dialog), !offered.isEmpty());
        if (!offered.isEmpty()) {
            QCOMPARE(listed(dialog, "newlist"), offered);
            QCOMPARE(listed(dialog, "existinglist"), QStringList{"Local sandbox"});
        } else {
            QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Warning);
        }
    }

    void withdrawalListIsKeptWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("withdrawals");
        QTest::addColumn<QStringList>("shown");
        // One held entry is enough for the whole withdrawal list to be shown, missing entries
        // included, in file order.
        QTest::newRow("one held, one missing")
            << QByteArray("[Missing]\r\nreason=gone\r\n[Held]\r\n")
            << QStringList{"Missing", "Held"};
        QTest::newRow("none held")
            << QByteArray("[Missing]\r\n[Also missing]\r\n") << QStringList();
        // Withdrawals are matched by exact name: "[held]" does not match "[Held]", so nothing is
        // shown.
        QTest::newRow("held in another case") << QByteArray("[held]\r\n") << QStringList();
    }
    void withdrawalListIsKeptWholeOrNotAtAll()
    {
        QFETCH(QByteArray, withdrawals);
        QFETCH(QStringList, shown);
        // Puts [Held] in front of the default catalogue so the withdrawal rows have an entry to
        // match.
        startWithCatalogue("[Held]\r\nport=80\r\n" + Catalogue);
        // The services list holds only a comment, so any merge page comes from withdrawals alone
        // and newlist stays empty.
        serveUpdate(*m_sandbox, "; no services\r\n", withdrawals);
        if (shown.isEmpty())
            m_prompter->expectMessage(NoUpdatesFound, Answer::Ok);

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        dialog.start();

        QCOMPARE(showsMergePage(dialog), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(listed(dialog, "deletelist"), shown);
            QCOMPARE(listed(dialog, "newlist"), QStringList());
        }
    }

    void announcementFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused") << "refused"
                                 << "Could not connect to 127.0.0.1:";
        QTest::newRow("not found") << "not found"
                                   << "HTTP status 404 Not Found";
        QTest::newRow("redirect") << "redirect"
                                  << "HTTP status 301";
        QTest::newRow("time-out") << "time-out"
                                  << "did not answer within 1 seconds";
    }
    void announcementFailureChangesNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        const QString base = m_sandbox->baseUrl().toString();
        QString location = listsLocation(*m_sandbox);
        // Each row points the dialog somewhere that fails differently: a closed port, a path with
        // no file, and a path the sandbox answers with a redirect, which is reported by its
        // status.
        if (failure == "refused")
            location = QString("http://127.0.0.1:%1/lists").arg(closedPort());
        else if (failure == "not found")
            location = base + "nothing";
        else if (failure == "redirect")
            location = base + "serverlist/moved";
        if (failure == "time-out") {
            // The announcement answer is held back 4000 ms while http_timeout is set to one
            // second, so the dialog gives up first; the expected text names the setting's value.
            SandboxServer::Answer slow = SandboxServer::Answer::delayedBy(4000);
            slow.path = Announcement;
            QVERIFY(m_sandbox->scriptNextAnswer(slow));
            writeSetting("http_timeout", "1");
        }
        // Working copies written before the run; each must still hold its "; earlier" line
        // afterwards, showing that a failed announcement overwrites none of them.
        const QStringList copies{"$update$.ini", "$servers$.ini", "$deletelist$.ini"};
        for (const QString& copy : copies)
            writeFile(workingCopy(copy), "; earlier " + copy.toUtf8() + "\r\n");

        Tfrm_updateserverlist dialog(location);
        dialog.start();

        const QString message = statusLine(dialog);
        QVERIFY2(message.contains(expected), qPrintable(message));
        // The failure is logged as the last line, with the same text as the status line after the
        // stamp.
        QVERIFY(logLines(dialog).last().endsWith(" : " + message));
        QVERIFY(!showsMergePage(dialog));
        QCOMPARE(fileBytes(cataloguePath()), Catalogue);
        for (const QString& copy : copies)
            QCOMPARE(fileBytes(workingCopy(copy)), "; earlier " + copy.toUtf8() + "\r\n");
    }

    // The announcement is kept; the lists are saved only when both came.
    void listFailureKeepsTheEarlierLists_data()
    {
        QTest::addColumn<QByteArray>("references");
        QTest::addColumn<QString>("expected");
        QTest::newRow("services list missing")
            << QByteArray("path=absent.ini\r\ndeletelist=deletelist.ini\r\n") << "HTTP status 404";
        QTest::newRow("withdrawal list missing")
            << QByteArray("path=servers.ini\r\ndeletelist=absent.ini\r\n") << "HTTP status 404";
        // Without a path key the services list address is empty, and the request to it fails with
        // that empty address in the message.
        QTest::newRow("no services list")
            << QByteArray("deletelist=deletelist.ini\r\n") << "The request to  failed";
    }
    void listFailureKeepsTheEarlierLists()
    {
        QFETCH(QByteArray, references);
        QFETCH(QString, expected);
        const QByteArray announcement = "[update_information]\r\nupdate=yes\r\n" + references;
        serve(*m_sandbox, "server_update_list.ini", announcement);
        serve(*m_sandbox, "servers.ini", "[Fresh]\r\naddress=f\r\n");
        serve(*m_sandbox, "deletelist.ini", "[Local sandbox]\r\n");
        // Earlier working copies of both lists; a failure on either download must leave both as
        // they were, while the announcement's copy is replaced.
        writeFile(workingCopy("$servers$.ini"), "; earlier services\r\n");
        writeFile(workingCopy("$deletelist$.ini"), "; earlier withdrawals\r\n");

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        dialog.start();

        QVERIFY2(statusLine(dialog).contains(expected), qPrintable(statusLine(dialog)));
        QVERIFY(!showsMergePage(dialog));
        // The announcement's working copy already holds the new bytes, even though the run
        // stopped.
        QCOMPARE(fileBytes(workingCopy("$update$.ini")), announcement);
        QCOMPARE(fileBytes(workingCopy("$servers$.ini")), QByteArray("; earlier services\r\n"));
        QCOMPARE(fileBytes(workingCopy("$deletelist$.ini")),
                 QByteArray("; earlier withdrawals\r\n"));
        QCOMPARE(fileBytes(cataloguePath()), Catalogue);
    }

    void runLogsEachStepAndKeepsWorkingCopies()
    {
        // LF line ends in the services list; the working copy must keep them byte for byte.
        const QByteArray services = "[Fresh]\naddress=fresh.example\n";
        const QByteArray withdrawals = "[Gone]\r\nreason=Closed.\r\n";
        serveUpdate(*m_sandbox, services, withdrawals);
        const QDateTime before = QDateTime::currentDateTime();

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        dialog.start();

        const QDateTime after = QDateTime::currentDateTime();
        QStringList stamps;
        // Collects the text of every whole second from before, with its milliseconds cut off, up
        // to after; e.g. before 10:00:00.700 and after 10:00:02.100 gives stamps for :00, :01 and
        // :02, so any stamp taken during the run is among them.
        for (QDateTime second = before.addMSecs(-before.time().msec()); second <= after;
             second = second.addSecs(1))
            stamps << dateTimeText(second);
        QStringList steps;
        for (const QString& line : logLines(dialog)) {
            QVERIFY2(stamps.contains(line.section(" : ", 0, 0)), qPrintable(line));
            steps << line.section(" : ", 1);
        }
        const QStringList download{"Connecting...", "Disconnected.."};
        // Expected steps: connect and disconnect for the announcement, done, a gathering step,
        // then one connect/disconnect pair per list and a final done.
        const QStringList expected =
            download + QStringList{"Done..", "Gathering information, one moment please."} +
            download + download + QStringList{"Done.."};
        QCOMPARE(steps, expected);
        // After the last download the status line is left at "Disconnected.", with a single dot
        // unlike the log's.
        QCOMPARE(statusLine(dialog), QString("Disconnected."));
        QCOMPARE(fileBytes(workingCopy("$servers$.ini")), services);
        QCOMPARE(fileBytes(workingCopy("$deletelist$.ini")), withdrawals);
        QVERIFY(fileBytes(workingCopy("$update$.ini")).startsWith("[update_information]"));
        QCOMPARE(listed(dialog, "newlist"), QStringList{"Fresh"});
    }

    // Without a location of its own the update offers what this version
    // ships, whatever it shipped before.
    void shippedUpdateOffersServicesAnOlderListLacks_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QByteArray>("staleCopy");
        QTest::newRow("one missing") << "b2evolution (self-hosted)" << QByteArray();
        QTest::newRow("one missing, older copy installed")
            << "Movable Type (self-hosted)" << QByteArray("[update_information]\r\nupdate=no\r\n");
        QTest::newRow("none missing") << QString() << QByteArray();
    }
    void shippedUpdateOffersServicesAnOlderListLacks()
    {
        QFETCH(QString, removed);
        QFETCH(QByteArray, staleCopy);
        // The shipped services list from the resources; a catalogue missing one of its sections
        // must get that section offered.
        const QByteArray shipped = fileBytes(":/servers.ini");
        IniFile older = IniFile::fromBytes(shipped);
        older.eraseSection(removed);
        // The none-missing row passes an empty name and expects the catalogue to match the shipped
        // list, so nothing is offered.
        startWithCatalogue(older.bytes());
        if (!staleCopy.isEmpty())
            writeFile(dataFolder() + "serverlist/server_update_list.ini", staleCopy);
        if (removed.isEmpty())
            m_prompter->expectMessage(NoUpdatesFound, Answer::Ok);

        // An empty location makes the dialog read the shipped files instead of downloading.
        Tfrm_updateserverlist dialog(QString{});
        dialog.start();

        QCOMPARE(showsMergePage(dialog), !removed.isEmpty());
        if (!removed.isEmpty())
            QCOMPARE(listed(dialog, "newlist"), QStringList{removed});
        // Both the working copy and the data folder's servers.ini end up holding the shipped bytes
        // exactly.
        QCOMPARE(fileBytes(workingCopy("$servers$.ini")), shipped);
        QCOMPARE(fileBytes(dataFolder() + "serverlist/servers.ini"), shipped);
        // Reading files makes no connection to report.
        QStringList steps;
        for (const QString& line : logLines(dialog))
            steps << line.section(" : ", 1);
        QCOMPARE(steps,
                 (QStringList{"Done..", "Gathering information, one moment please.", "Done.."}));
        // With no download the status line is never set.
        QCOMPARE(statusLine(dialog), QString());
        QVERIFY(m_sandbox->receivedRequests().isEmpty());
    }

    void openingMarksFirstRunDoneAndStartsByItself()
    {
        // Marks a first install; the constructor alone is expected to change it to "NO".
        writeSetting("1stinstall", "1");
        serve(*m_sandbox, "server_update_list.ini", "[update_information]\r\nupdate=no\r\n");
        m_prompter->expectMessage("Sorry no updates available", Answer::Ok);

        Tfrm_updateserverlist dialog(listsLocation(*m_sandbox));
        QCOMPARE(readSetting("1stinstall"), QString("NO"));
        // Before any run the stop button is disabled.
        QVERIFY(!part<QPushButton>(dialog, "stopbutton").isEnabled());
        dialog.show();
        // The run starts on its own after show(), not within it, so the request is waited for with
        // QTRY.
        QTRY_COMPARE(requestedPaths(*m_sandbox), QStringList{Announcement});
        QCOMPARE(logLines(dialog).size(), 3);

        // "&Start" runs again from an empty log.
        serve(*m_sandbox, "server_update_list.ini", "[update_information]\r\nupdate=maybe\r\n");
        part<QPushButton>(dialog, "startbutton").click();
        // The compare needs no waiting: clicking Start has made the second request by the time
        // click() returns.
        QCOMPARE(requestedPaths(*m_sandbox), (QStringList{Announcement, Announcement}));
        // Still three lines, so the log was cleared before the second run instead of appended to.
        QCOMPARE(logLines(dialog).size(), 3);

        part<QPushButton>(dialog, "cancelbutton").click();
        QVERIFY(!dialog.isVisible());
        // Cancel closes the dialog as rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// Builds the application object the dialog needs and runs each private slot as a test.
QTEST_MAIN(TestUpdateServerList)
#include "tst_update_server_list.moc"
