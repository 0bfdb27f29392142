/*
 * Tests that the main window's account-manager command opens the real Tfrm_accounts dialog modally
 * and takes over its result. That result covers the session's account, password, port and delete
 * permission, the stored "active_server", the status panel text and the download prompt. init
 * gives each test fresh native settings, a session credential store, a scripted prompter and a
 * two-entry servers.ini, and cleanup fails the test on any unexpected or unused prompt.
 * accountManager blocks while the modal dialog runs, so whenOpened arms a polling timer beforehand
 * that acts on the dialog from inside that dialog's event loop.
 */
#include "support/scripted_prompter.h"

#include "accounts/port_field.h"
#include "accounts/ql_accounts.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "ui/ql_main.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
// Must match the prompt text exactly, because the scripted prompter compares texts exactly.
const QString DownloadQuestion = "Do you want to download your documents?";

void writeCatalogue(const QByteArray& text)
{
    QFile file(dataFolder() + "servers.ini");
    // Truncate makes the catalogue hold exactly `text`. A failed QVERIFY here only leaves this
    // helper; the test itself carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The main window with the download counted instead of run.
class Window : public Tfrm_main {
public:
    Window()
        : Tfrm_main({"/NOSPLASH"})
    {
    }
    // Counting instead of fetching lets the tests see whether the answer to the download question
    // led to a refresh.
    void refreshremote() override { ++downloads; }
    int downloads = 0;
};

// Runs `steps` on the Account manager once the command shows it, then closes
// it with Cancel unless the steps closed it.
void whenOpened(Window& window, std::function<void(Tfrm_accounts&)> steps)
{
    // Parented to the window, so the timer goes away with the window if the dialog never appears.
    // `steps` is captured by value because whenOpened returns long before the timer fires.
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, steps] {
        auto* dialog = window.findChild<Tfrm_accounts*>();
        // Keeps polling every 10 ms until the dialog exists and is shown.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the steps run, so the steps run only once even if they spin the event
        // loop.
        poll->stop();
        poll->deleteLater();
        QVERIFY(dialog->isModal());
        steps(*dialog);
        // Rejecting the dialog ends its modal loop, which lets accountManager return to the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

void click(Tfrm_accounts& dialog, const char* name)
{
    // Buttons are found by object name. A renamed button makes findChild return null.
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
}
} // namespace

// The main window opens the real Account manager and takes over what it set.
class TestAccountManagerWiring : public QObject {
    Q_OBJECT
    ScriptedPrompter* m_prompter = nullptr;

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(dataFolder()));
        // Clears the application's stored settings, so no active server or mode carries over from
        // a previous test.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        m_prompter = &ScriptedPrompter::install();
        // test at 640 expects row 0 of the dialog's server list to be "Local sandbox", with its
        // port 8088 and allowsdelete=yes.
        writeCatalogue("[Other]\r\nport=1\r\n[Local sandbox]\r\naddress=127.0.0.1\r\n"
                       "path=/RPC2\r\nport=8088\r\nallowsdelete=yes\r\n");
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void finishMakesTheEntryTheActiveAccount()
    {
        Window window;
        window.readconfig();
        whenOpened(window, [](Tfrm_accounts& dialog) {
            dialog.findChild<QTreeView*>("serverlist")
                ->setCurrentIndex(dialog.findChild<QTreeView*>("serverlist")->model()->index(0, 0));
            click(dialog, "selection_next");
            dialog.findChild<QLineEdit*>("username")->setText("demo");
            dialog.findChild<QLineEdit*>("password")->setText("demo");
            click(dialog, "details_finish");
        });
        // Queued before the call, because the question is asked while accountManager runs.
        // Answering Yes is what makes downloads reach 1.
        m_prompter->expectMessage(DownloadQuestion, Answer::Yes);
        window.accountManager();

        QCOMPARE(window.session().accountName, QString("Local sandbox"));
        QCOMPARE(window.session().details.password, QString("demo"));
        QCOMPARE(window.session().details.port, QString("8088"));
        QVERIFY(window.session().details.allowsDelete);
        QCOMPARE(readSetting("active_server"), QString("Local sandbox"));
        QCOMPARE(window.findChild<QLabel*>("statuspanel3")->text(),
                 QString("Active account : Local sandbox"));
        QCOMPARE(window.downloads, 1);
        QVERIFY(!window.findChild<Tfrm_accounts*>());
    }

    void dialogStartsInTheMainWindowsMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("advanced");
        // Only the exact lowercase "yes" starts the dialog in advanced mode; "YES" and a missing
        // setting do not.
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("YES") << "YES" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void dialogStartsInTheMainWindowsMode()
    {
        QFETCH(QString, stored);
        QFETCH(bool, advanced);
        writeSetting("advanced", stored);
        Window window;
        window.readconfig();
        bool opened = false;
        whenOpened(window, [&](Tfrm_accounts& dialog) {
            opened = true;
            QCOMPARE(dialog.advancedMode(), advanced);
            // The toggle is followed by the Cancel in whenOpened, so the window keeps the stored
            // mode and nothing is downloaded.
            click(dialog, "toggleadvanced");
        });
        window.accountManager();
        QVERIFY(opened);
        QCOMPARE(window.session().config.advanced, advanced);
        QCOMPARE(window.downloads, 0);
    }

    void checkingForServersArmsTheServerListTimer()
    {
        Window window;
        window.readconfig();
        QTimer* updatetimer = window.findChild<QTimer*>("updatetimer");
        QVERIFY(updatetimer && !updatetimer->isActive());
        whenOpened(window, [](Tfrm_accounts& dialog) { click(dialog, "checkservers"); });
        window.accountManager();
        // The timer is still running after the dialog closed. It is stopped so it does not fire
        // into later tests.
        QVERIFY(updatetimer->isActive());
        updatetimer->stop();
    }
};

QTEST_MAIN(TestAccountManagerWiring)
#include "tst_account_manager_wiring.moc"
