// "Blog this" while the program runs: a second start of the real program
// hands its page and files to this test's window, which holds the instance
// lock as the first start would.
#include "support/scripted_prompter.h"

#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "editing/local_web_server.h"
#include "integration/program_version.h"
#include "platform/instance_lock.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {
// This is the save question the running window asks when a handed-over page would replace a dirty
// entry. The prompter is scripted against this exact text.
const QString CloseQuestion = "Do you want to save the entry you are currently editting?";
const QString Words = "Words typed before";

// A second start that hands over its arguments exits with code 0 and prints nothing. The 20-second
// wait bounds a start that would instead keep running as a first instance.
void expectSilentExit(QProcess& second)
{
    QVERIFY2(second.waitForFinished(20000), "the second start kept running");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
}

// An empty folder leaves the working directory unset, so the child runs where the test runs. The
// file test passes a real folder because its file name is relative.
void startSecond(QProcess& second, const QStringList& arguments, const QString& folder = {})
{
    second.setWorkingDirectory(folder);
    second.start(QUILLORA_BINARY_DIR "/quillora", arguments);
    QVERIFY(second.waitForStarted());
    expectSilentExit(second);
}
} // namespace

class TestHandover : public QObject {
    Q_OBJECT
private:
    EditorHost& host() { return windowPart<EditorHost>(*m_window); }

    void typeEntry()
    {
        QVERIFY(windowPart<HtmlEditor>(*m_window).insertHtml("<p>" + Words + "</p>"));
        host().setTitleText("Mine");
        QVERIFY(host().isDirty());
    }

    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<QuietMainWindow> m_window;
    LocalWebServer m_pages;

private slots:
    void initTestCase()
    {
        // Holding the lock under the program's own name makes each second start find a running
        // instance and hand over, instead of opening its own window.
        m_lock = std::make_unique<InstanceLock>("QuilloraMutex_QL");
        QVERIFY(m_lock->tryAcquire());
        // One page is served for the whole test case, and each second start is given its address.
        m_pages.serve("/page.html", "text/html",
                      "<html><head><title>Served</title></head>"
                      "<body><p>Handed over page</p></body></html>");
    }

    void init()
    {
        m_window = std::make_unique<QuietMainWindow>();
        m_window->showStarted();
    }

    void cleanup() { m_window.reset(); }

    void handedOverPageStartsTheEntry_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("replaced");
        // "typed" decides whether a dirty entry exists; "replaced" is the expected outcome. With
        // nothing typed, the page always replaces the entry. With typing, the scripted answer
        // decides: No gives the entry up and Cancel keeps it.
        QTest::newRow("nothing typed") << false << true;
        QTest::newRow("typed, given up") << true << true;
        QTest::newRow("typed, cancelled") << true << false;
    }
    void handedOverPageStartsTheEntry()
    {
        QFETCH(bool, typed);
        QFETCH(bool, replaced);
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        if (typed) {
            typeEntry();
            prompter.expectMessage(CloseQuestion, replaced ? Answer::No : Answer::Cancel);
        }
        const QString address = m_pages.url("/page.html").toString();
        QProcess second;
        // Colons in the /url: value are escaped as %3A. The title's %20 must come back as a space,
        // as the later check on "Hand over" shows.
        startSecond(second, {"/NOSPLASH", "/url:" + QString(address).replace(':', "%3A"),
                             "/title:Hand%20over"});

        if (replaced) {
            QTRY_COMPARE_WITH_TIMEOUT(host().titleText(), QString("Hand over"), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(host().bodyContent().contains("Handed over page"), 20000);
            QVERIFY(!host().bodyContent().contains(Words));
        } else {
            // In the cancelled case, the only thing to wait for is the question itself. Once it
            // has been asked, the entry must be untouched and still dirty.
            QTRY_COMPARE_WITH_TIMEOUT(prompter.asked().size(), 1, 20000);
            QCOMPARE(host().titleText(), QString("Mine"));
            QVERIFY(host().bodyContent().contains(Words));
            QVERIFY(host().isDirty());
        }
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void handedOverFileIsFoundFromTheSecondStartsFolder()
    {
        QTemporaryDir folder;
        // The file lives in a temporary folder and is passed by a relative name. It is only found
        // if the running window resolves that name against the second start's working directory.
        QFile file(folder.filePath("entry.pos"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><p>From a file</p></body></html>");
        file.close();
        QProcess second;
        startSecond(second, {"entry.pos"}, folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(host().bodyContent().contains("From a file"), 20000);
    }

    void startWithoutArgumentsOnlyRaisesTheWindow()
    {
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        typeEntry();
        // Minimizing gives the raise something to undo. The typed entry must survive the raise,
        // and no question may be asked.
        m_window->showMinimized();
        QVERIFY(m_window->isMinimized());
        QProcess second;
        startSecond(second, {"/NOSPLASH"});
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isMinimized(), 20000);
        QCOMPARE(host().titleText(), QString("Mine"));
        QVERIFY(host().bodyContent().contains(Words));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void versionIsAnsweredBeforeAnyHandover()
    {
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        typeEntry();
        m_window->showMinimized();
        QProcess version;
        // --version comes after a /title: argument, yet this start must print only its version
        // line and exit with code 0.
        version.start(QUILLORA_BINARY_DIR "/quillora", {"/title:Never", "--version"});
        QVERIFY(version.waitForFinished(20000));
        QCOMPARE(version.exitCode(), 0);
        QCOMPARE(version.readAllStandardOutput(), ("Quillora " + programVersion() + "\n").toUtf8());

        // Had the version start been handed over, its title would have asked
        // about the typed entry before this start's raise is heard.
        QProcess second;
        startSecond(second, {});
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isMinimized(), 20000);
        // The title is still "Mine", and the prompter had no expectations, which together show the
        // version start handed nothing over.
        QCOMPARE(host().titleText(), QString("Mine"));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestHandover)
#include "tst_handover.moc"
