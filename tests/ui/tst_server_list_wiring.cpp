/*
 * Checks that the Tools menu entry for a new server list opens the update dialog at the address
 * stored in the serverlistpath setting and merges a service into the catalogue. Each test starts
 * from cleared user settings, a session credential store, a scripted prompter and a servers.ini
 * holding one sandbox entry, and cleanup checks the prompter's expectations. The modal handler
 * waits for the merge page, moves the first offered service across and closes the dialog. The test
 * then expects the new section appended after the original catalogue and the 1stinstall setting
 * set to NO.
 */
#include "accounts/ql_updateserverlist.h"
#include "editing/editor_test_main.h"
#include "platform/session_credential_store.h"
#include "publishing/modal_driver.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"
#include "ui/ql_main.h"
#include "ui/window_part.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStackedWidget>

namespace {
// The catalogue written before each test, with CRLF line ends; the final check expects the merged
// section to follow these exact bytes after one blank CRLF line.
const QByteArray Catalogue = "[Local sandbox]\r\naddress=127.0.0.1\r\npath=/RPC2\r\nport=8088\r\n";

QByteArray catalogueBytes()
{
    QFile file(dataFolder() + "servers.ini");
    // An unreadable file gives an empty array, so the later startsWith check fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Tools › "Check for new server list" runs the update through the main
// window's server-list timer, against the sandbox's announcement.
class TestServerListWiring : public QObject {
    Q_OBJECT
    ScriptedPrompter* m_prompter = nullptr;

private slots:
    void init()
    {
        // Clears the user-scope native settings so values such as 1stinstall, written by an
        // earlier test, cannot carry over.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        m_prompter = &ScriptedPrompter::install();
        QVERIFY(QDir().mkpath(dataFolder()));
        QFile file(dataFolder() + "servers.ini");
        // Truncate replaces a catalogue merged by a previous run with the bare sandbox entry.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Catalogue);
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void menuEntryAddsTheSandboxsNewService()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const QString location = sandbox.baseUrl().toString() + "serverlist";
        writeSetting("serverlistpath", location);
        Tfrm_main window({"/NOSPLASH"});
        // The window reads its configuration here, after serverlistpath was written above.
        window.readconfig();
        QTimer& updatetimer = windowPart<QTimer>(window, "updatetimer");

        QString opened;
        QStringList offered;
        whenModal([&](QDialog& shown) {
            // A failed check must not leave the dialog waiting for the user.
            const auto closeAnyway = qScopeGuard([&shown] {
                if (shown.isVisible())
                    shown.reject();
            });
            auto& dialog = static_cast<Tfrm_updateserverlist&>(shown);
            opened = dialog.location();
            auto& pages = windowPart<QStackedWidget>(dialog, "pages");
            // QTRY_COMPARE keeps the event loop running until the dialog has reached its merge
            // page, or fails after its timeout.
            QTRY_COMPARE(pages.currentWidget()->objectName(), QString("mergepage"));
            auto& newlist = windowPart<QListWidget>(dialog, "newlist");
            for (int row = 0; row < newlist.count(); ++row)
                offered << newlist.item(row)->text();
            // Selects the first offered entry so the move button carries it into the catalogue.
            newlist.setCurrentRow(0);
            windowPart<QPushButton>(dialog, "movebutton").click();
            windowPart<QPushButton>(dialog, "donebutton").click();
        });
        // The dialog opens later from the timer, not inside trigger, which is why opened is polled
        // with QTRY_VERIFY.
        window.findChild<QAction*>("checkfornewserverlist1")->trigger();
        QVERIFY(updatetimer.isActive());
        QTRY_VERIFY(!opened.isEmpty());
        // Waiting for the dialog object to be gone makes the file and setting checks see the
        // finished merge.
        QTRY_VERIFY(!window.findChild<Tfrm_updateserverlist*>());

        QCOMPARE(opened, location);
        QCOMPARE(offered, QStringList{"Sandbox Notes"});
        // The catalogue's bytes are the failure message, so a wrong merge shows what was actually
        // written.
        QVERIFY2(catalogueBytes().startsWith(Catalogue + "\r\n[Sandbox Notes]\r\n"),
                 catalogueBytes().constData());
        QCOMPARE(readSetting("1stinstall"), QString("NO"));
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestServerListWiring)
#include "tst_server_list_wiring.moc"
