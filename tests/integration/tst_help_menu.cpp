/*
 * Drives the main window's Help menu. F1 and Help open local manual pages through the recorded
 * file-URL opener, "what is a blog" shows the welcome dialog, and About shows the version line.
 * inAboutBox registers a handler with whenModal and then triggers the menu entry; the handler acts
 * on the modal about box and closes it. Before each test, init makes sure the data folder exists,
 * clears settings, installs the prompter and starts a new window.
 */
#include "support/scripted_prompter.h"
#include "url_recorder.h"

#include "editing/editor_test_main.h"
#include "integration/program_version.h"
#include "integration/ql_about.h"
#include "integration/ql_tooltip.h"
#include "publishing/modal_driver.h"
#include "shell/data_folder.h"
#include "ui/main_menu.h"
#include "ui/quiet_main_window.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

namespace {
QUrl page(const QString& name)
{
    // Help pages are local files under help/ in the data folder.
    return QUrl::fromLocalFile(dataFolder() + "help/" + name);
}
} // namespace

// The Help menu of the main window.
class TestHelpMenu : public QObject {
    Q_OBJECT
    QuietMainWindow* m_window = nullptr;

    // Finds a menu action by its object name.
    QAction* entry(const char* name) { return windowPart<MainMenu>(*m_window).action(name); }

    // Opens the about box from the menu and runs `act` on it; closes it after.
    void inAboutBox(std::function<void(Tfrm_about&)> act)
    {
        // The handler must be in place before the trigger, because the about box runs modally
        // inside it.
        whenModal([act](QDialog& dialog) {
            auto* about = qobject_cast<Tfrm_about*>(&dialog);
            // If another dialog appears, its object name goes into the failure message.
            QVERIFY2(about, qPrintable(dialog.objectName()));
            act(*about);
            // Closing from inside the handler lets the modal run end, so the trigger returns.
            about->closeButton()->click();
        });
        entry("about1")->trigger();
    }

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(dataFolder()));
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        ScriptedPrompter::install();
        m_window = new QuietMainWindow;
        m_window->showStarted();
    }
    void cleanup() { delete m_window; }

    void helpOpensTheFullManualWhichLaterRequestsThenOpen()
    {
        UrlRecorder browser("file");
        QCOMPARE(entry("help2")->text(), QString("Help"));
        QCOMPARE(entry("help2")->shortcut(), QKeySequence(Qt::Key_F1));
        // F1 in the about box opens the start page, not the manual.
        inAboutBox([](Tfrm_about& about) { QTest::keyClick(about.closeButton(), Qt::Key_F1); });
        QCOMPARE(browser.opened, QList<QUrl>{page("quillora.html")});

        // The main window has to be active again for its F1 shortcut to reach it.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClick(m_window, Qt::Key_F1);
        QCOMPARE(browser.opened.last(), page("manual.html"));
        inAboutBox([](Tfrm_about& about) { QTest::keyClick(about.closeButton(), Qt::Key_F1); });
        // After the manual has been opened from the main window, F1 in the about box opens the
        // manual rather than the start page.
        QCOMPARE(browser.opened,
                 (QList<QUrl>{page("quillora.html"), page("manual.html"), page("manual.html")}));
    }

    void whatIsABlogShowsTheShortFormOutsideTheStartUp()
    {
        auto& startup = windowPart<StartupSequence>(*m_window);
        // The startup phase is switched on here; the handler then checks that it is off while the
        // dialog shows.
        startup.setStartupPhase(true);
        bool shown = false;
        whenModal([&](QDialog& dialog) {
            auto* welcome = qobject_cast<Tfrm_tooltip*>(&dialog);
            QVERIFY2(welcome, qPrintable(dialog.objectName()));
            shown = true;
            QVERIFY(!startup.startupPhase());
            QCOMPARE(welcome->closeButton()->text(), QString("&Close"));
            QVERIFY(welcome->introduction()->toPlainText().endsWith("\nHappy Blogging"));
            welcome->closeButton()->click();
        });
        entry("whatisablog1")->trigger();
        QVERIFY(shown);
        // No welcome dialog is left behind as a child of the window.
        QVERIFY(!m_window->findChild<Tfrm_tooltip*>());
    }

    void aboutShowsTheBuildsVersion()
    {
        QString versionLine;
        inAboutBox([&](Tfrm_about& about) {
            // Section 1 is the second line, the one holding the version.
            versionLine = about.lines()->toPlainText().section('\n', 1, 1);
        });
        QCOMPARE(versionLine, "Quillora " + programVersion());
        QVERIFY(!m_window->findChild<Tfrm_about*>());
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestHelpMenu)
#include "tst_help_menu.moc"
