/*
 * Tests the entry commands of the account dialog: adding, renaming and deleting catalogue entries,
 * opening a signup link, asking for a server list check, and the port field. Prompts are scripted
 * through the ScriptedPrompter installed in init. Links the dialog hands to QDesktopServices go to
 * OpenedLinks, which is registered as the handler for every scheme the tests use, so a link that
 * is opened is recorded instead of starting a program. Tests compare the raw catalogue bytes to
 * show which commands leave servers.ini untouched.
 */
#include "account_manager_fixture.h"

#include "accounts/entry_commands.h"
#include "accounts/port_field.h"
#include "support/scripted_prompter.h"

#include <QDesktopServices>
#include <QLineEdit>

namespace {
// File order is alpha, Zulu, beta, while the dialog sorts them as alpha, beta, Zulu. A row number
// therefore only finds the right section if the dialog maps rows to names.
const QByteArray ThreeEntries = "[alpha]\r\nusername=u-alpha\r\n"
                                "[Zulu]\r\nusername=u-zulu\r\n"
                                "[beta]\r\nusername=u-beta\r\n";

// Exact message texts the prompter is told to expect.
const QString NoSignup = "Sorry, no signup link for this service found!";
const QString PortMessage = "You can only use numbers in the port field!, please correct this";

void leave(QWidget* field)
{
    // Delivers a focus-out straight to the field, so its check on leaving runs even though the
    // field never had focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &focusOut);
}
} // namespace

// Receives what the dialog hands to the system's web browser.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in the order it was opened.
    QList<QUrl> urls;
public slots:
    // The name must stay open, because setUrlHandler is given the slot by that name.
    void open(const QUrl& url) { urls << url; }
};

class TestAccountManagerEntries : public QObject {
    Q_OBJECT

    ScriptedPrompter* m_prompter = nullptr;
    OpenedLinks m_links;

private slots:
    void initTestCase()
    {
        // Covers the web schemes as well as the schemes a signup link must never open, so any link
        // that is opened is caught here.
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &m_links, "open");
    }

    void cleanupTestCase()
    {
        // Handlers must be removed before m_links is destroyed, or QDesktopServices would keep a
        // pointer to a dead object.
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        // Each test starts with no recorded links.
        m_links.urls.clear();
    }

    void newEntryTakesItsSortedPlaceAndEveryRowOpensItsOwn()
    {
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        m_prompter->expectInput(QString(), QString("Middle"));
        click(dialog, "addserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        // The last prompt asked is the name input, and this checks its caption.
        QCOMPARE(m_prompter->asked().last().input.caption, QString("Server name"));

        // The new entry takes its sorted place, becomes the selected row and opens on the details
        // page.
        QCOMPARE(listedNames(dialog), QStringList({"alpha", "beta", "Middle", "Zulu"}));
        QCOMPARE(entryList(dialog)->currentIndex().row(), 2);
        QCOMPARE(currentPage(dialog), 1);
        QCOMPARE(control<PortField>(dialog, "portnumber")->text(), QString("80"));
        // Adding writes port 80 and a Created on key to the file right away.
        QCOMPARE(ServerCatalogue().readKey("Middle", "port"), QString("80"));
        QVERIFY(!ServerCatalogue().readKey("Middle", "Created on").isEmpty());
        QCOMPARE(cell(dialog, 2, 0), QString("???"));
        QCOMPARE(cell(dialog, 2, 1), QString("No"));

        // Row 2 is the new entry, which has no username. Each row must still open its own section
        // after the insertion shifted Zulu down.
        const QStringList users = {"u-alpha", "u-beta", "", "u-zulu"};
        for (int row = 0; row < users.size(); ++row) {
            // Returns to the list tab before each row is clicked.
            control<QTabWidget>(dialog, "pages")->setCurrentIndex(0);
            clickRow(dialog, row);
            click(dialog, "selection_next");
            QCOMPARE(control<QLineEdit>(dialog, "username")->text(), users[row]);
        }
    }

    void addingAListedNameKeepsOneRow()
    {
        useCatalogue("[Blog]\r\nport=8080\r\nusername=ann\r\n");
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        m_prompter->expectInput(QString(), QString("blog"));
        click(dialog, "addserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        // Names match without regard to case, so adding blog reuses Blog. Its port is reset to 80
        // while its other keys stay.
        QCOMPARE(listedNames(dialog), QStringList({"Blog"}));
        QCOMPARE(ServerCatalogue().readKey("Blog", "port"), QString("80"));
        QCOMPARE(control<QLineEdit>(dialog, "username")->text(), QString("ann"));
    }

    void addingNothingChangesNothing_data()
    {
        // An empty name and a cancelled prompt, which returns no value, must both add nothing.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("cancelled") << std::optional<QString>();
    }
    void addingNothingChangesNothing()
    {
        QFETCH(std::optional<QString>, answer);
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        m_prompter->expectInput(QString(), answer);
        click(dialog, "addserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(catalogueBytes(), ThreeEntries);
        // The dialog stays on the list page.
        QCOMPARE(currentPage(dialog), 0);
    }

    void addingCreatesAMissingCatalogue()
    {
        // With no servers.ini present, adding creates one that holds just the new entry.
        useCatalogue(QByteArray());
        Tfrm_accounts dialog(StandardMode);
        m_prompter->expectInput(QString(), QString("First"));
        click(dialog, "addserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(ServerCatalogue().entries(), QStringList({"First"}));
        QCOMPARE(listedNames(dialog), QStringList({"First"}));
    }

    // A bracket is added only on a side that lacks one, and brackets inside are kept. So [[x] is
    // written as typed, and the entry is then named [x.
    void renameAddsOnlyTheMissingBrackets_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("no brackets") << "Renamed"
                                     << "[Renamed]";
        QTest::newRow("leading") << "[Renamed"
                                 << "[Renamed]";
        QTest::newRow("trailing") << "Renamed]"
                                  << "[Renamed]";
        QTest::newRow("both") << "[Renamed]"
                              << "[Renamed]";
        QTest::newRow("inner bracket") << "[[x]"
                                       << "[[x]";
    }
    void renameAddsOnlyTheMissingBrackets()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        // beta's note line also contains [beta]. Only the section header line may change.
        useCatalogue("[beta]\r\nusername=u-beta\r\nnote=[beta]\r\n[alpha]\r\nport=1\r\n");
        QVERIFY(credentialStore().write("beta/password", "pw"));
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        // Row 1 is beta in sorted order.
        clickRow(dialog, 1);
        m_prompter->expectMessage(RenameQuestion, Answer::Yes);
        m_prompter->expectInput(QString(), typed);
        m_prompter->expectMessage(RetrieveAgain, Answer::Ok);
        click(dialog, "renameserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(m_prompter->asked()[1].input.caption, QString("New servername"));
        // The first prompt is a Yes/No warning, and the second is the input for the new name.
        QCOMPARE(m_prompter->asked()[0].message.icon, MessageIcon::Warning);
        QCOMPARE(m_prompter->asked()[0].message.buttons, MessageButtons::YesNo);

        QCOMPARE(catalogueBytes(), (line + "\r\nusername=u-beta\r\nnote=[beta]\r\n"
                                           "[alpha]\r\nport=1\r\n")
                                       .toUtf8());
        const QString name = line.mid(1, line.size() - 2);
        // The stored password moves to the new name and is gone from the old one.
        QCOMPARE(ServerCatalogue().password(name), QString("pw"));
        QVERIFY(!credentialStore().read("beta/password").has_value());
        // "[" sorts before letters.
        const QStringList sorted =
            name.startsWith('[') ? QStringList({name, "alpha"}) : QStringList({"alpha", name});
        QCOMPARE(listedNames(dialog), sorted);
        QCOMPARE(cell(dialog, sorted.indexOf(name), 1), QString("Yes"));
        // After the rename, row 0 is selected whatever the new name is.
        QCOMPARE(entryList(dialog)->currentIndex().row(), 0);
    }

    void renameStopsOnNoOrNoName_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("typed");
        QTest::newRow("No") << false << QString();
        QTest::newRow("empty name") << true << QString();
        // A lone [ only gets a closing bracket, giving [] and so an empty name. Nothing is
        // renamed.
        QTest::newRow("only a bracket") << true << QString("[");
    }
    void renameStopsOnNoOrNoName()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, typed);
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        m_prompter->expectMessage(RenameQuestion, confirmed ? Answer::Yes : Answer::No);
        if (confirmed)
            m_prompter->expectInput(QString(), typed);
        click(dialog, "renameserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(catalogueBytes(), ThreeEntries);
    }

    // The file changed behind the dialog's back: the rename finds nothing to
    // rename, says so and does not claim it was done.
    void renameOfAnEntryGoneFromTheFileIsNotReportedDone()
    {
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        const QByteArray changed = "[alpha]\r\nusername=u-alpha\r\n[Zulu]\r\nusername=u-zulu\r\n";
        writeCatalogue(changed);
        // Row 1 still shows beta from the list loaded before the file changed.
        clickRow(dialog, 1);
        m_prompter->expectMessage(RenameQuestion, Answer::Yes);
        m_prompter->expectInput(QString(), QString("Renamed"));
        m_prompter->expectMessage("There is no server named \"beta\" any more.", Answer::Ok);
        click(dialog, "renameserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Error);
        QCOMPARE(catalogueBytes(), changed);
        // After the failed rename the list is rebuilt from the changed file.
        QCOMPARE(listedNames(dialog), QStringList({"alpha", "Zulu"}));
    }

    void deleteRemovesTheEntryAndItsPasswords_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Delete key") << true;
    }
    void deleteRemovesTheEntryAndItsPasswords()
    {
        QFETCH(bool, byKey);
        useCatalogue(ThreeEntries);
        QVERIFY(credentialStore().write("beta/password", "pw"));
        QVERIFY(credentialStore().write("beta/ftp_password", "fpw"));
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        // The key click only reaches the list once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        clickRow(dialog, 1);
        m_prompter->expectMessage(DeleteQuestion, Answer::Yes);
        if (byKey)
            QTest::keyClick(entryList(dialog), Qt::Key_Delete);
        else
            click(dialog, "deleteserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        // The row, the section and both of beta's passwords are all removed.
        QCOMPARE(listedNames(dialog), QStringList({"alpha", "Zulu"}));
        QCOMPARE(ServerCatalogue().entries(), QStringList({"alpha", "Zulu"}));
        QVERIFY(!credentialStore().read("beta/password").has_value());
        QVERIFY(!credentialStore().read("beta/ftp_password").has_value());

        // After the deletion, row 1 is Zulu, which checks that rows still lead to their own
        // sections.
        clickRow(dialog, 1);
        click(dialog, "selection_next");
        QCOMPARE(control<QLineEdit>(dialog, "username")->text(), QString("u-zulu"));
    }

    void deleteAnsweredNoKeepsTheEntry()
    {
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        m_prompter->expectMessage(DeleteQuestion, Answer::No);
        click(dialog, "deleteserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        // Answering No leaves the file unchanged byte for byte and keeps all three rows.
        QCOMPARE(catalogueBytes(), ThreeEntries);
        QCOMPARE(listedNames(dialog).size(), 3);
    }

    // Only http or https links that have a host are opened, with the scheme matched in any letter
    // case. Anything else, an absent link included, raises the no-signup error and opens nothing.
    void signUpOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://blog.example/join" << true;
        QTest::newRow("http") << "http://blog.example/join?x=1" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://blog.example/" << true;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("no scheme") << "blog.example/join" << false;
        QTest::newRow("local file") << "file:///usr/bin/xterm" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("ftp") << "ftp://blog.example/" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void signUpOpensOnlyWebAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        useCatalogue("[Blog]\r\nsignuplink=" + link.toUtf8() + "\r\n");
        Tfrm_accounts dialog(StandardMode);
        if (!opened)
            m_prompter->expectMessage(NoSignup, Answer::Ok);
        click(dialog, "signup");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        if (opened) {
            // The URL that is opened equals QUrl(link), so the link is passed on unchanged.
            QCOMPARE(m_links.urls, QList<QUrl>({QUrl(link)}));
        } else {
            QVERIFY(m_links.urls.isEmpty());
            QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Error);
        }
    }

    void checkForServersAsksForTheServerListCheck()
    {
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        QSignalSpy checks(&dialog, &Tfrm_accounts::serverListCheckRequested);
        QCOMPARE(control<QWidget>(dialog, "checkservers")->toolTip(),
                 QString("Check for new or obsolete servers."));
        click(dialog, "checkservers");
        // The button emits serverListCheckRequested once and does not accept the dialog.
        QCOMPARE(checks.size(), 1);
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    // The port must be a whole number written in digits. An empty field complains too.
    void portFieldTakesOnlyWholeNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("complains");
        QTest::newRow("number") << "8080" << false;
        QTest::newRow("letters") << "80a" << true;
        QTest::newRow("decimal") << "80.5" << true;
        QTest::newRow("empty") << "" << true;
    }
    void portFieldTakesOnlyWholeNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, complains);
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(AdvancedMode);
        auto* port = control<PortField>(dialog, "portnumber");
        port->setText(typed);
        if (complains)
            m_prompter->expectMessage(PortMessage, Answer::Ok);
        leave(port);
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        // A rejected value is cleared after the message, and a valid one is kept as typed.
        QCOMPARE(port->text(), complains ? QString() : typed);
    }

    void portArrowsStepTheNumber()
    {
        useCatalogue(ThreeEntries);
        Tfrm_accounts dialog(StandardMode);
        auto* port = control<PortField>(dialog, "portnumber");
        port->setText("80");
        // stepUp adds one and stepBy(-2) subtracts two: 80 goes to 81, then to 79.
        port->stepUp();
        QCOMPARE(port->text(), QString("81"));
        port->stepBy(-2);
        QCOMPARE(port->text(), QString("79"));
    }
};

QTEST_MAIN(TestAccountManagerEntries)
#include "tst_account_manager_entries.moc"
