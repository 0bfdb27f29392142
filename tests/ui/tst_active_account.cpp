/*
 * Tests how the main window builds its account menus from the server catalogue file and the
 * credential store, loads a chosen entry into the session and the status bar, and hands control to
 * the Account manager. Each test starts from cleared settings, no catalogue or list file, a new
 * credential store and a new scripted prompter, all set up in init. It then writes a catalogue,
 * builds a Window and usually calls readconfig before checking menus, settings and the commands
 * recorded in Window::calls. Window replaces scanarticles, refreshremote and openAccountManager,
 * so switching accounts runs no scan, download or real dialog, and finishWith decides how the
 * manager finishes.
 */
#include "support/scripted_prompter.h"

#include "accounts/server_catalogue.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"
#include "editing/editor_test_main.h"
#include "ui/accounts_menus.h"
#include "ui/active_account.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/menu_entries.h"
#include "ui/ql_main.h"
#include "ui/window_part.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QtTest>

namespace {
// The last entry of the toolbar drop-down, after the separator and "Add / Edit accounts", whenever
// no usable account is listed.
const QString noAccounts = "No Active accounts found, please use account manager to create one.";
// Asked only after the Account manager finishes with an account; accountManagerFinished answers it
// once per row.
const QString downloadQuestion = "Do you want to download your documents?";

QString catalogueFile()
{
    // The file name is appended without adding a separator, so the same path is used by every
    // helper and test below.
    return dataFolder() + "servers.ini";
}

// Truncate replaces whatever catalogue an earlier step wrote. A failed open makes QVERIFY return
// from this helper only, but the failure is still recorded for the calling test.
void writeCatalogue(const QByteArray& text)
{
    QFile file(catalogueFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void clearAll()
{
    // Clears the user-scope native settings under the organisation and application names that
    // readSetting and writeSetting use, so no value from an earlier test survives.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
    QFile::remove(catalogueFile());
    // readconfig writes this list file, as menusListTheCatalogue and missingCatalogue check, so it
    // is removed to keep one test's list out of the next.
    QFile::remove(dataFolder() + "activeservers.dat");
}

// The main window with the commands that other parts of the program carry
// out counted, and an Account manager that the test scripts.
class Window : public Tfrm_main {
public:
    // Builds the main window with the single argument "/NOSPLASH".
    Window()
        : Tfrm_main({"/NOSPLASH"})
    {
    }

    // Records the call instead of running it, so tests compare the order of calls, for example
    // {"scanarticles", "refreshremote"} after a Yes to the download question.
    void scanarticles() override { calls << "scanarticles"; }
    void refreshremote() override { calls << "refreshremote"; }

    QMenu* dropDown() { return windowPart<MainToolbar>(*this).accountsDropDown(); }
    QString accountPanel()
    {
        // Text of the status bar's account panel, for example "Active account : none" after an
        // unknown name.
        return windowPart<MainStatusBar>(*this).panelText(MainStatusBar::Account);
    }

    // What the Account manager does when it opens: empty closes it with
    // Cancel, an account name finishes with that entry.
    QString finishWith;
    // Set whenever the window reaches openAccountManager, which lets
    // accountManagerDoesNothingOnAFirstRun show that the manager was never reached.
    bool managerOpened = false;
    // Names of the overridden commands in call order; it stays empty when the manager is
    // cancelled.
    QStringList calls;

protected:
    // Returning false acts as Cancel, and returning true means finishWith was loaded into the
    // session as the new active account.
    bool openAccountManager() override
    {
        managerOpened = true;
        if (finishWith.isEmpty())
            return false;
        loadActiveAccount(session(), finishWith, ServerCatalogue());
        return true;
    }
};

// File order is gamma, alpha, Beta with mixed case. The tests expect the drop-down as gamma, Beta,
// alpha, while the main menu and activeservers.dat list them as alpha, Beta, gamma.
const QByteArray threeAccounts = "[gamma]\r\nusername=g\r\npassword=pg\r\n"
                                 "[alpha]\r\nusername=a\r\npassword=pa\r\n"
                                 "[Beta]\r\nusername=b\r\npassword=pb\r\n";
} // namespace

class TestActiveAccount : public QObject {
    Q_OBJECT
    ScriptedPrompter* m_prompter = nullptr;

private slots:
    void init()
    {
        // The data folder has to exist before clearAll and writeCatalogue touch files in it.
        QVERIFY(QDir().mkpath(dataFolder()));
        clearAll();
        // A new SessionCredentialStore for each test, so a password written in one test is not
        // present in the next.
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        // Kept so cleanup can check the prompter installed for this test.
        m_prompter = &ScriptedPrompter::install();
    }
    // No test asks more than it expects.
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // The active account carries " *" in both menus. The main menu's Accounts submenu stays hidden
    // here, and the list file holds the sorted names with CRLF line endings.
    void menusListTheCatalogue()
    {
        writeCatalogue(threeAccounts);
        writeSetting("active_server", "Beta");
        Window window;
        window.readconfig();
        QCOMPARE(shown(*window.dropDown()),
                 (QStringList{"gamma", "Beta *", "alpha", "-", "Add / Edit accounts"}));
        QCOMPARE(shown(*windowPart<MainMenu>(window).accountsMenu()),
                 (QStringList{"alpha", "Beta *", "gamma"}));
        QVERIFY(!windowPart<MainMenu>(window).accountsMenu()->menuAction()->isVisible());
        QFile list(dataFolder() + "activeservers.dat");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("alpha\r\nBeta\r\ngamma\r\n"));
    }

    // "kept" has a password only in the credential store, under "<name>/password", and counts as
    // usable. "bare" has no password anywhere and is listed with " (off)".
    void passwordsInTheCredentialStoreCount()
    {
        writeCatalogue("[kept]\r\nusername=k\r\n[bare]\r\nusername=b\r\n");
        credentialStore().write("kept/password", "secret");
        Window window;
        window.readconfig();
        QCOMPARE(shown(*window.dropDown()),
                 (QStringList{"kept", "bare (off)", "-", "Add / Edit accounts"}));
    }

    // With hideservers set, both entries are hidden: "one" has no password and "two" has no
    // username. Only the fixed entries and noAccounts remain, and the main menu's Accounts submenu
    // is empty.
    void hiddenUnusableAccountsLeaveTheFixedEntries()
    {
        writeCatalogue("[one]\r\nusername=only\r\n[two]\r\npassword=only\r\n");
        writeSetting("hideservers", "yes");
        Window window;
        window.readconfig();
        QCOMPARE(shown(*window.dropDown()), (QStringList{"-", "Add / Edit accounts", noAccounts}));
        QCOMPARE(shown(*windowPart<MainMenu>(window).accountsMenu()), QStringList{});
    }

    void missingCatalogue()
    {
        Window window;
        window.readconfig();
        QCOMPARE(shown(*window.dropDown()), (QStringList{"-", "Add / Edit accounts", noAccounts}));
        QFile list(dataFolder() + "activeservers.dat");
        QVERIFY(list.open(QIODevice::ReadOnly));
        // Even without a catalogue, readconfig leaves an empty list file behind.
        QCOMPARE(list.size(), 0);

        // An account name not in the catalogue sets no account: the panel shows none and the
        // session name stays empty.
        window.setuserdetails("anything");
        QCOMPARE(window.accountPanel(), QString("Active account : none"));
        QVERIFY(window.session().accountName.isEmpty());
    }

    // A section name containing a blank and an ampersand still loads. "TRUE" and "yes" are both
    // read as true, and folderName comes from accountFolderName of the section name.
    void setuserdetailsLoadsTheEntry()
    {
        writeCatalogue("[Blog & Co]\r\naddress=blog.example\r\npath=/xmlrpc\r\nport=8080\r\n"
                       "username=me\r\npassword=pw\r\nftp_server=ftp.example\r\n"
                       "ftp_remotedir=/img\r\nbaseurl=http://blog.example/img\r\n"
                       "titlesupport=TRUE\r\nallowsdelete=yes\r\n");
        Window window;
        window.setuserdetails("Blog & Co");
        QCOMPARE(window.accountPanel(), QString("Active account : Blog & Co"));
        const Session& account = window.session();
        QCOMPARE(account.accountName, QString("Blog & Co"));
        QCOMPARE(account.details.address, QString("blog.example"));
        QCOMPARE(account.details.port, QString("8080"));
        QCOMPARE(account.details.password, QString("pw"));
        QVERIFY(account.details.titleSupport);
        QVERIFY(account.details.allowsDelete);
        QCOMPARE(account.details.folderName, accountFolderName("Blog & Co"));
    }

    // Switching through the drop-down stores the new account and its ftp values in the settings
    // and keeps active_servername. It runs only scanarticles, with no download question, and
    // rebuilds the drop-down with the new mark.
    void switchingStoresTheAccountAndRebuildsTheTree()
    {
        writeCatalogue("[alpha]\r\nusername=a\r\npassword=pa\r\n"
                       "[Tom & Jerry]\r\nusername=t\r\nftp_server=ftp.tj\r\nftp_remotedir=/up\r\n"
                       "ftp_username=tom\r\nftp_password=clear\r\nbaseurl=http://tj/up\r\n");
        credentialStore().write("Tom & Jerry/password", "pt");
        credentialStore().write("Tom & Jerry/ftp_password", "kept");
        writeSetting("active_server", "alpha");
        writeSetting("active_servername", "http://alpha.example/blog");
        Window window;
        window.readconfig();

        // The drop-down shows "Tom & Jerry" without its ampersand, leaving two blanks, so the
        // entry is looked up by that text.
        entry(*window.dropDown(), "Tom  Jerry")->trigger();

        QCOMPARE(window.session().accountName, QString("Tom & Jerry"));
        QCOMPARE(window.accountPanel(), QString("Active account : Tom & Jerry"));
        QCOMPARE(window.calls, QStringList{"scanarticles"});
        QCOMPARE(shown(*window.dropDown()),
                 (QStringList{"Tom  Jerry *", "alpha", "-", "Add / Edit accounts"}));
        QCOMPARE(readSetting("active_server"), QString("Tom & Jerry"));
        QCOMPARE(readSetting("active_servername"), QString("http://alpha.example/blog"));
        QCOMPARE(readSetting("ftp_servername"), QString("ftp.tj"));
        QCOMPARE(readSetting("ftp_remotedir"), QString("/up"));
        QCOMPARE(readSetting("ftp_username"), QString("tom"));
        QCOMPARE(readSetting("ftp_baseurl"), QString("http://tj/up"));
        // The ftp_password key is written but left empty, although both the catalogue and the
        // credential store hold a value for it.
        QVERIFY(QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora")
                    .contains("ftp_password"));
        QCOMPARE(readSetting("ftp_password"), QString());
    }

    // With 1stinstall set, accountManager never reaches openAccountManager, and the menus keep
    // what readconfig built before the catalogue was written.
    void accountManagerDoesNothingOnAFirstRun()
    {
        writeSetting("1stinstall", "1");
        Window window;
        window.readconfig();
        writeCatalogue(threeAccounts);
        window.accountManager();
        QVERIFY(!window.managerOpened);
        QCOMPARE(shown(*window.dropDown()), (QStringList{"-", "Add / Edit accounts", noAccounts}));
    }

    // The catalogue is written after readconfig, so the three accounts seen afterwards prove the
    // menus were rebuilt after the cancel. None of them is marked, no command runs and
    // active_server stays unset.
    void accountManagerCancelledRebuildsTheMenusOnly()
    {
        Window window;
        window.readconfig();
        writeCatalogue(threeAccounts);
        windowPart<MainMenu>(window).action("changetoanotheraccount1")->trigger();
        QVERIFY(window.managerOpened);
        QCOMPARE(shown(*window.dropDown()),
                 (QStringList{"gamma", "Beta", "alpha", "-", "Add / Edit accounts"}));
        QVERIFY(window.calls.isEmpty());
        QCOMPARE(readSetting("active_server"), QString());
    }

    void accountManagerFinished_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("calls");
        // Yes to the download question adds refreshremote after the scan; No leaves only the scan.
        QTest::newRow("download") << int(Answer::Yes)
                                  << QStringList{"scanarticles", "refreshremote"};
        QTest::newRow("not now") << int(Answer::No) << QStringList{"scanarticles"};
    }
    void accountManagerFinished()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, calls);
        ScriptedPrompter& prompter = *m_prompter;
        prompter.expectMessage(downloadQuestion, Answer(answer));
        // An "ftp" account with an ftp_server is appended, so loading it also sets ftp_servername.
        writeCatalogue(threeAccounts + "[ftp]\r\nusername=f\r\npassword=pf\r\nftp_server=up\r\n");
        writeSetting("active_servername", "http://kept.example");
        Window window;
        window.readconfig();
        // Makes openAccountManager load "ftp" and report success when the toolbar's Account
        // manager action fires.
        window.finishWith = "ftp";
        windowPart<MainToolbar>(window).accountManager()->trigger();

        QCOMPARE(window.accountPanel(), QString("Active account : ftp"));
        QCOMPARE(readSetting("active_server"), QString("ftp"));
        QCOMPARE(readSetting("active_servername"), QString("http://kept.example"));
        QCOMPARE(readSetting("ftp_servername"), QString("up"));
        QCOMPARE(window.calls, calls);
        // gamma is still the first drop-down entry after the rebuild, and ftp is listed with the
        // active mark.
        QCOMPARE(shown(*window.dropDown()).first(), QString("gamma"));
        QVERIFY(shown(*window.dropDown()).contains("ftp *"));
        // The download question is an information message with Yes and No buttons.
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Information);
        QCOMPARE(prompter.asked().first().message.buttons, MessageButtons::YesNo);
    }

    // finishWith is empty here, so the manager opened by the drop-down's fixed entry finishes as
    // Cancel.
    void addEditAccountsOpensTheAccountManager()
    {
        Window window;
        window.readconfig();
        entry(*window.dropDown(), "Add / Edit accounts")->trigger();
        QVERIFY(window.managerOpened);
    }
};

// Runs the test class through the program's editor test entry point; the moc include supplies the
// Q_OBJECT code.
QUILLORA_EDITOR_TEST_MAIN(TestActiveAccount)
#include "tst_active_account.moc"
