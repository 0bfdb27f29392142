/*
 * Tests of a brand-new user's first start. init writes a servers.ini pointing at a local sandbox
 * server and installs a session credential store and a scripted prompter. startFresh marks the
 * installation fresh, builds the program's main window and waits until at least two modal windows
 * have opened and the named start-up timers have stopped. ModalWindows polls for modal dialogs,
 * records each one's object name and start-up phase, and runs the queued step for it or rejects
 * it. The tests compare that record, the stored settings, the sandbox's received requests and the
 * copied post files.
 */
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include "accounts/ql_accounts.h"
#include "editing/editor_test_main.h"
#include "integration/ql_tooltip.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "ui/ql_main.h"
#include "ui/startup_sequence.h"
#include "ui/window_part.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {
// The prompter matches this text word for word.
const QString downloadQuestion = "Do you want to download your documents?";

// Writes down every modal window the program opens, by object name, and acts
// on it with the step queued for that name. A window nobody expected is
// closed as by its close box.
class ModalWindows : public QObject {
public:
    using Step = std::function<void(QDialog&)>;

    // Polls every 10 ms because a modal dialog runs its own event loop, which still delivers these
    // timeouts.
    ModalWindows()
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &ModalWindows::look);
        m_poll.start();
    }

    // Steps are used in the order queued; a step only runs when its name matches the next modal
    // window that opens.
    void expect(const QString& name, Step step) { m_steps.append({name, std::move(step)}); }

    QStringList opened;
    // The main window's start-up as it was when each window opened.
    QList<bool> startupPhaseAtOpening;
    StartupSequence* startup = nullptr;

private:
    void look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // m_current skips the dialog already handled while it stays open, and QPointer clears
        // itself when that dialog is deleted.
        if (!dialog || !dialog->isVisible() || dialog == m_current)
            return;
        m_current = dialog;
        opened << dialog->objectName();
        // Records false when no start-up sequence is set.
        startupPhaseAtOpening << (startup && startup->startupPhase());
        // A window out of order is rejected, and the queued step stays for a later window.
        if (m_steps.isEmpty() || m_steps.first().first != dialog->objectName()) {
            dialog->reject();
            return;
        }
        m_steps.takeFirst().second(*dialog);
    }

    QTimer m_poll;
    QPointer<QDialog> m_current;
    QList<std::pair<QString, Step>> m_steps;
};

void click(QDialog& dialog, const char* name)
{
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
}

// The first-run window in its full form; "&Continue" closes it.
void continueAfterTheWelcome(QDialog& dialog)
{
    auto& welcome = static_cast<Tfrm_tooltip&>(dialog);
    QCOMPARE(welcome.closeButton()->text(), QString("&Continue"));
    // The full form has 16 lines of introduction and mentions the account setup.
    QCOMPARE(welcome.introduction()->toPlainText().split('\n').size(), 16);
    QVERIFY(welcome.introduction()->toPlainText().contains("account setup"));
    QTest::mouseClick(welcome.closeButton(), Qt::LeftButton);
}

QStringList postCopies()
{
    QStringList files;
    // Lists every file under the posts folder of the data folder, including subfolders.
    QDirIterator posts(dataFolder() + "posts", QDir::Files, QDirIterator::Subdirectories);
    while (posts.hasNext())
        files << posts.next();
    return files;
}
} // namespace

// A brand-new user's first start, through the real main window and its real
// dialogs: the welcome window, then the Account manager, and nothing after
// them that the user did not ask for.
class TestFirstRun : public QObject {
    Q_OBJECT
    ScriptedPrompter* m_prompter = nullptr;
    std::unique_ptr<SandboxServer> m_sandbox;

    // Starts the program's main window as the program's entry does on a
    // settings store it has never seen, and waits until every step held back
    // behind the start-up's windows has run.
    void startFresh(ModalWindows& windows)
    {
        // Marked before the window is built, so the window's start-up sees the fresh mark.
        markFreshInstallation();
        // A local window, destroyed when startFresh returns, after all waits are done.
        Tfrm_main window({"/NOSPLASH"});
        windows.startup = &windowPart<StartupSequence>(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(windowPart<QTimer>(window, "firsttime").interval(), 250);
        // Waits up to 20 seconds for the welcome window and the window opened after it.
        QTRY_COMPARE_WITH_TIMEOUT(windows.opened.size() >= 2, true, 20000);
        // Each named start-up timer must stop before the checks, so no held-back step can still
        // open a window.
        for (const char* step : {"firsttime", "newdoctimer", "Timer2", "startuptimer"})
            QTRY_VERIFY_WITH_TIMEOUT(!windowPart<QTimer>(window, step).isActive(), 20000);
        // Anything these steps started would have opened by now.
        QTest::qWait(300);
        // Cleared because the window, and the sequence it holds, is destroyed on return while the
        // poll timer keeps running.
        windows.startup = nullptr;
    }

private slots:
    void init()
    {
        // The data folder must exist before servers.ini is written into it.
        QVERIFY(QDir().mkpath(dataFolder()));
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        m_prompter = &ScriptedPrompter::install();
        m_sandbox = std::make_unique<SandboxServer>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        QFile catalogue(dataFolder() + "servers.ini");
        QVERIFY(catalogue.open(QIODevice::WriteOnly | QIODevice::Truncate));
        catalogue.write(QString("[Local sandbox]\r\naddress=127.0.0.1\r\npath=/RPC2\r\nport=%1\r\n")
                            .arg(m_sandbox->port())
                            .toUtf8());
    }
    void cleanup()
    {
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        m_sandbox.reset();
    }

    void aStoreWithoutTheMarkIsAFreshInstallation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("marked");
        // Only an absent mark becomes "1"; "NO", an empty value and "1" are all kept as stored.
        QTest::newRow("absent") << QString() << "1";
        QTest::newRow("NO") << "NO"
                            << "NO";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("1") << "1"
                           << "1";
    }
    void aStoreWithoutTheMarkIsAFreshInstallation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, marked);
        // A null string stands for no stored value, which an empty string cannot, because the
        // empty row writes one.
        if (!stored.isNull())
            writeSetting("1stinstall", stored);
        markFreshInstallation();
        QCOMPARE(readSetting("1stinstall"), marked);
        // In every row the mark is held in the store afterwards.
        QVERIFY(holdsSetting("1stinstall"));
    }

    void cancelOpensTheAccountManagerOnceAfterTheWelcome()
    {
        ModalWindows windows;
        windows.expect("frm_tooltip", continueAfterTheWelcome);
        windows.expect("frm_accounts", [](QDialog& dialog) {
            // The welcome window must be gone before the account manager opens.
            for (const QWidget* window : QApplication::topLevelWidgets())
                QVERIFY(!qobject_cast<const Tfrm_tooltip*>(window));
            click(dialog, "cancel");
        });
        startFresh(windows);

        QCOMPARE(windows.opened, (QStringList{"frm_tooltip", "frm_accounts"}));
        // The welcome window opens during the start-up phase, the account manager after it.
        QCOMPARE(windows.startupPhaseAtOpening, (QList<bool>{true, false}));
        QCOMPARE(readSetting("1stinstall"), QString("NO"));
        QVERIFY(readSetting("active_server").isEmpty());
        // Cancelling sets no active server and sends nothing to the sandbox.
        QVERIFY(m_sandbox->receivedRequests().isEmpty());
    }

    void finishAndNoDownloadNothing()
    {
        ModalWindows windows;
        windows.expect("frm_tooltip", continueAfterTheWelcome);
        windows.expect("frm_accounts", [](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeView*>("serverlist");
            // Picks the first server in the list before moving on to the login details.
            list->setCurrentIndex(list->model()->index(0, 0));
            click(dialog, "selection_next");
            dialog.findChild<QLineEdit*>("username")->setText("demo");
            dialog.findChild<QLineEdit*>("password")->setText("demo");
            click(dialog, "details_finish");
        });
        // No documents yet: the tree asks whether to fetch them.
        windows.expect("frm_oktoscan", [](QDialog& dialog) { click(dialog, "btn_no"); });
        // The tree's question is answered No too, so nothing is downloaded.
        m_prompter->expectMessage(downloadQuestion, Answer::No);
        startFresh(windows);

        QCOMPARE(windows.opened, (QStringList{"frm_tooltip", "frm_accounts", "frm_oktoscan"}));
        QCOMPARE(readSetting("active_server"), QString("Local sandbox"));
        QCOMPARE(readSetting("1stinstall"), QString("NO"));
        // Finishing the account setup sends no request to the sandbox and writes no post copies.
        QVERIFY(m_sandbox->receivedRequests().isEmpty());
        QVERIFY2(postCopies().isEmpty(), qPrintable(postCopies().join('\n')));
    }
};

// Supplies main for this test class.
QUILLORA_EDITOR_TEST_MAIN(TestFirstRun)
#include "tst_first_run.moc"
