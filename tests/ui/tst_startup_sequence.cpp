/*
 * Drives StartupFixture, which records by name and time the startup calls the main window makes,
 * to check the order and timing of startup steps. Reading the configuration and loading any .pos
 * files named on the command line happen on show; later steps come from MainTimers timers: the new
 * empty document, restoring the account or opening the Account manager, scanning, loading a
 * command-line address and the remote refresh. Further tests cover a first run with the welcome
 * window, steps that come due while a dialog is open, and the rule that arming a running timer
 * keeps its deadline.
 */
#include "startup_fixture.h"

#include "editing/editor_test_main.h"
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    // A file that cannot be created yields an empty path, which then shows up as a failed check in
    // the caller.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return file.fileName();
}

// The calls made after the first-shown steps.
QStringList timedCalls(const StartupFixture& host)
{
    QStringList names = host.names();
    // Drops leading calls until the first timed step, newEmptyDocument or one starting with
    // welcome, so comparisons skip readconfig and document loading; if neither appears the list
    // comes back empty.
    while (!names.isEmpty() && !names.first().startsWith("newEmptyDocument") &&
           !names.first().startsWith("welcome"))
        names.removeFirst();
    return names;
}
} // namespace

class TestStartupSequence : public QObject {
    Q_OBJECT
private slots:
    void init() { clearSettings(); }

    void firstShownStepsRunInOrder()
    {
        QTemporaryDir dir;
        // The upper-case .POS extension and the UTF-8 é check that the file is still picked up and
        // decoded as UTF-8.
        const QString pos = writeFile(dir, "entry.POS", "<p>caf\xc3\xa9</p>");
        StartupFixture host(
            {"/NOSPLASH", "/url:http%3A%2F%2Fexample.org%2Fa%20b", pos, "/title:My%20page"});
        // Text left in the source buffer must be replaced by the file's content.
        host.document.sourceText = "left over";
        host.show();

        QCOMPARE(host.names(),
                 (QStringList{"readconfig fonts=1 Timer1=1 Timer2=1 Timer3=0",
                              QString::fromUtf8("setDocumentHtml <p>caf\xc3\xa9</p>")}));
        QCOMPARE(host.document.sourceText, QString::fromUtf8("<p>caf\xc3\xa9</p>"));
        QCOMPARE(host.window.windowTitle(), QString("Quillora"));
        QCOMPARE(host.sequence.commandLineAddress(), QString("http://example.org/a b"));
        QCOMPARE(host.sequence.commandLineTitle(), QString("My page"));
        // startupPhase stays true until the timed steps have run, as later tests check.
        QVERIFY(host.sequence.startupPhase());
        for (QTimer* armed : {host.timers.Timer1, host.timers.Timer2, host.timers.Timer3,
                              host.timers.newdoctimer, host.timers.startuptimer})
            QVERIFY2(armed->isActive(), qPrintable(armed->objectName()));
        // On an ordinary start neither the first-run timer nor the server-list timer is armed.
        QVERIFY(!host.timers.firsttime->isActive());
        QVERIFY(!host.timers.updatetimer->isActive());
    }

    void sourceBufferIsEmptiedWithoutPosFiles()
    {
        StartupFixture host;
        host.document.sourceText = "left over";
        host.show();
        // Without .pos arguments the source buffer is emptied rather than left with old text.
        QVERIFY(host.document.sourceText.isEmpty());
    }

    void unreadablePosFilesAreReportedAndSkipped()
    {
        QTemporaryDir dir;
        const QString good = writeFile(dir, "good.pos", "kept");
        const QString missing = dir.filePath("missing.pos");
        QVERIFY(QDir(dir.path()).mkdir("folder.pos"));
        const QString folder = dir.filePath("folder.pos");
        auto& prompter = ScriptedPrompter::install();
        // One Ok is queued for each unreadable path; the prompter check fails if fewer or more
        // messages appear.
        prompter.expectMessage(QString(), Answer::Ok);
        prompter.expectMessage(QString(), Answer::Ok);

        // The missing file comes before the good one and the folder after it, so a failure must
        // not stop the files around it.
        StartupFixture host({missing, good, folder});
        host.show();

        QCOMPARE(prompter.asked().size(), 2);
        QCOMPARE(prompter.asked().at(0).message.icon, MessageIcon::Error);
        QVERIFY2(prompter.asked().at(0).message.text.startsWith(
                     QString("Cannot open file \"%1\". ").arg(missing)),
                 qPrintable(prompter.asked().at(0).message.text));
        QVERIFY(prompter.asked().at(1).message.text.contains(folder));
        QCOMPARE(host.document.sourceText, QString("kept"));
        QVERIFY(host.names().contains("setDocumentHtml kept"));
        QVERIFY(host.timers.Timer3->isActive());
        QVERIFY(host.timers.newdoctimer->isActive());
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void ordinaryStartRestoresTheAccountThenFetches()
    {
        writeSetting("active_server", "My blog");
        StartupFixture host({"/NOSPLASH", "/url:http%3A%2F%2Fexample.org", "/title:Hello"});
        host.show();
        // 1300 ms passes the 950 ms the scan waits for and leaves room for the fetch.
        StartupFixture::runFor(1300);

        QCOMPARE(timedCalls(host),
                 (QStringList{"newEmptyDocument", "setuserdetails My blog", "scanarticles",
                              "load http://example.org", "title Hello", "refreshremote"}));
        // The steps may not run early: the new document no sooner than 450 ms, the scan no sooner
        // than 950 ms.
        QVERIFY(host.find("newEmptyDocument")->at >= 450);
        QVERIFY(host.find("scanarticles")->at >= 950);
        // newdoctimer found startuptimer armed already and left it alone.
        QVERIFY2(host.find("refreshremote")->at < 1300,
                 qPrintable(QString::number(host.find("refreshremote")->at)));
        QVERIFY(!host.sequence.startupPhase());
        // An ordinary start writes no 1stinstall setting.
        QVERIFY(readSetting("1stinstall").isEmpty());
        QVERIFY(host.timers.Timer1->isActive());
        QVERIFY(host.timers.Timer3->isActive());
    }

    void commandLineAddressReachesTheEditorUnlessBlank_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("calls");
        // about:blank in any letter case, even percent-encoded as About%3ABlank, is dropped, so
        // only the Account manager call remains.
        QTest::newRow("address") << "/url:x%2Fy" << QStringList{"accountManager", "load x/y"};
        QTest::newRow("about:blank") << "/url:about:blank" << QStringList{"accountManager"};
        QTest::newRow("ABOUT:BLANK") << "/url:ABOUT:BLANK" << QStringList{"accountManager"};
        QTest::newRow("About:Blank") << "/url:About%3ABlank" << QStringList{"accountManager"};
    }
    void commandLineAddressReachesTheEditorUnlessBlank()
    {
        QFETCH(QString, argument);
        QFETCH(QStringList, calls);
        StartupFixture host({argument});
        host.show();
        // A zero interval lets the wait below finish without depending on Timer2's normal delay.
        host.timers.Timer2->setInterval(0);
        QTRY_VERIFY(host.names().contains("accountManager"));
        QStringList names = host.names();
        // readconfig entries are removed so only the account step and the address load are
        // compared.
        names.removeIf([](const QString& n) { return n.startsWith("readconfig"); });
        QCOMPARE(names, calls);
    }

    void firstRunShowsTheWelcomeBeforeTheAccountManager()
    {
        writeSetting("1stinstall", "1");
        StartupFixture host;
        // The welcome window is modal: the event loop runs while it is open.
        QObject::connect(&host.sequence, &StartupSequence::welcomeDue, [&host] {
            // runFor inside the slot lets timers fire while the welcome is open, as they would
            // under a modal window's own loop.
            host.record("welcome opens");
            StartupFixture::runFor(1300);
            host.record("welcome closes");
        });
        host.show();
        // With a first run pending, startupPhase is already false after show and the firsttime
        // timer is armed instead.
        QVERIFY(!host.sequence.startupPhase());
        QVERIFY(host.timers.firsttime->isActive());
        StartupFixture::runFor(1800);

        const StartupFixture::Call* opened = host.find("welcome opens");
        QVERIFY(opened);
        // The welcome is expected between 200 and 450 ms, before the new document step.
        QVERIFY(opened->at >= 200 && opened->at < 450);
        QVERIFY2(opened->startupPhase, "the welcome shows its first-run form");
        QCOMPARE(readSetting("1stinstall"), QString("NO"));

        // The Account manager opens once, when the welcome has closed; the
        // account step that came due meanwhile leaves the account to it.
        QCOMPARE(timedCalls(host), (QStringList{"welcome opens", "newEmptyDocument",
                                                "welcome closes", "accountManager"}));
        // The Account manager opens with no first-run flag and after startupPhase has ended.
        QCOMPARE(host.calls.last().firstRunFlag, QString());
        QVERIFY(!host.calls.last().startupPhase);
        QVERIFY(!host.sequence.startupPhase());
        // No account was restored, so no refresh is expected.
        QVERIFY(!host.find("refreshremote"));
    }

    void stepsDueWhileADialogIsOpenWaitForIt()
    {
        StartupFixture host;
        host.show();
        QDialog dialog(&host.window);
        // The dialog rejects itself after 1500 ms; exec runs the event loop meanwhile, so due
        // timers fire but their steps must wait.
        QTimer::singleShot(1500, &dialog, &QDialog::reject);
        dialog.exec();
        QVERIFY2(!host.find("accountManager"), "no Account manager over an open dialog");
        QVERIFY(!host.find("refreshremote"));
        QVERIFY(host.sequence.startupPhase());

        // After the dialog closes, the held steps run, the Account manager before the refresh.
        StartupFixture::runFor(1300);
        const QStringList names = host.names();
        QVERIFY(names.contains("accountManager"));
        QVERIFY(names.indexOf("accountManager") < names.indexOf("refreshremote"));
        QVERIFY(!host.sequence.startupPhase());
    }

    void armingAnArmedTimerDoesNotRestartIt()
    {
        StartupFixture host;
        QTimer* timer = host.timers.startuptimer;
        MainTimers::arm(timer);
        QTest::qWait(300);
        MainTimers::arm(timer);
        // After 300 ms, a second arm must not reset the count, so at most 720 ms remain; once
        // stopped, arm starts afresh and more than 900 ms remain.
        QVERIFY2(timer->remainingTime() <= 720,
                 qPrintable(QString::number(timer->remainingTime())));
        timer->stop();
        MainTimers::arm(timer);
        QVERIFY(timer->remainingTime() > 900);
    }

    void newDocumentAfterStartUpLeavesTheFetchAlone()
    {
        StartupFixture host;
        host.show();
        StartupFixture::runFor(1200);
        QVERIFY(host.find("refreshremote"));
        // Clearing the calls makes the checks below see only what happens after re-arming.
        host.calls.clear();

        MainTimers::arm(host.timers.newdoctimer);
        QTRY_VERIFY(host.find("newEmptyDocument"));
        // Once startup is over, a new document does not arm startuptimer again.
        QVERIFY(!host.timers.startuptimer->isActive());
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestStartupSequence)
#include "tst_startup_sequence.moc"
