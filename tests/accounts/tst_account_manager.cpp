/*
 * Tests the account dialog Tfrm_accounts. They cover how it lists catalogue entries with Type and
 * Subscribed columns, and how standard and advanced mode change the visible pages and buttons.
 * They also check how opening an entry fills the detail fields from servers.ini and the credential
 * store, and what Finish and Cancel write back. Each test starts from the bytes given to
 * useCatalogue and from the ScriptedPrompter installed in init. Answers to any prompt are scripted
 * before the click that raises it, and QUILLORA_VERIFY_PROMPTER checks the prompter afterwards.
 * Saved passwords are checked to land in the credential store and never in the catalogue bytes.
 */
#include "account_manager_fixture.h"

#include "accounts/port_field.h"
#include "support/scripted_prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {
// Spells freeservice in every way the Type column must tell apart: NO, yes, an unknown word, YES
// with a password line in the file, missing, and empty. The section names mix upper and lower case
// so that the sort order is tested too.
const QByteArray PricedCatalogue = "[gamma]\r\naddress=g.example\r\n"
                                   "[Alpha]\r\nfreeservice=NO\r\n"
                                   "[beta]\r\nfreeservice=yes\r\n"
                                   "[Delta]\r\nfreeservice=maybe\r\n"
                                   "[epsilon]\r\nfreeservice=YES\r\npassword=clear\r\n"
                                   "[Zeta]\r\nfreeservice=\r\n";

// One entry that sets every field the detail pages show. use_ftp and allowsdelete are written in
// different letter cases.
const QByteArray FullEntry = "[Home blog]\r\naddress=blog.example\r\npath=/xmlrpc.php\r\n"
                             "port=8080\r\nusername=ann\r\nftp_server=ftp.example\r\n"
                             "ftp_remotedir=/img\r\nftp_username=annftp\r\n"
                             "baseurl=http://b.example/img\r\n"
                             "titlesupport=1\r\ntitlestart=<title>\r\ntitleend=</title>\r\n"
                             "use_ftp=YES\r\nallowsdelete=Yes\r\n";

// Shorthands that look up a named control of the dialog by its type.
QLineEdit* edit(const Tfrm_accounts& dialog, const char* name)
{
    return control<QLineEdit>(dialog, name);
}

QCheckBox* box(const Tfrm_accounts& dialog, const char* name)
{
    return control<QCheckBox>(dialog, name);
}
} // namespace

class TestAccountManager : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so the prompter is installed again each
    // time.
    void init() { ScriptedPrompter::install(); }

    void listsEntriesSortedWithTypeAndSubscription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("subscribed");
        QTest::newRow("NO") << "Alpha"
                            << "Paid" << true << "No";
        QTest::newRow("yes") << "beta"
                             << "Free" << true << "Yes";
        QTest::newRow("other word") << "Delta"
                                    << "" << false << "No";
        QTest::newRow("YES, clear password") << "epsilon"
                                             << "Free" << true << "Yes";
        QTest::newRow("absent") << "gamma"
                                << "???" << true << "No";
        QTest::newRow("empty") << "Zeta"
                               << "???" << true << "No";
    }
    void listsEntriesSortedWithTypeAndSubscription()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, picture);
        QFETCH(QString, subscribed);
        useCatalogue(PricedCatalogue);
        // Only beta gets a stored password, while epsilon has a clear-text password line in the
        // file. Both show Yes, so Subscribed reflects a password from either source.
        QVERIFY(credentialStore().write("beta/password", "secret"));
        Tfrm_accounts dialog(StandardMode);

        // Sorting ignores letter case, so Zeta comes after gamma and Alpha comes before beta.
        QCOMPARE(listedNames(dialog),
                 QStringList({"Alpha", "beta", "Delta", "epsilon", "gamma", "Zeta"}));
        const int row = listedNames(dialog).indexOf(name);
        QCOMPARE(cell(dialog, row, 0), type);
        QCOMPARE(entryList(dialog)->model()->index(row, 0).data(Qt::DecorationRole).isValid(),
                 picture);
        QCOMPARE(cell(dialog, row, 1), subscribed);
        // The first row starts out selected.
        QCOMPARE(entryList(dialog)->currentIndex().row(), 0);
    }

    void listHasItsThreeColumns()
    {
        useCatalogue(PricedCatalogue);
        Tfrm_accounts dialog(StandardMode);
        QTreeView* view = entryList(dialog);
        const QStringList headers = {"Type", "Subscribed", "Blog Service"};
        // Widths in pixels for Type, Subscribed and Blog Service, in that order.
        const QList<int> widths = {60, 70, 230};
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
            QCOMPARE(view->header()->sectionSize(column), widths[column]);
        }
        // Headers cannot be clicked, so the user cannot change the dialog's sort order, and cells
        // cannot be edited in place.
        QVERIFY(!view->header()->sectionsClickable());
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    void missingCatalogueLeavesNothingToOpen()
    {
        // Empty bytes leave no servers.ini at all. The last check shows that none of the clicks
        // created one.
        useCatalogue(QByteArray());
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        QCOMPARE(entryList(dialog)->model()->rowCount(), 0);
        // Each of these buttons acts on a chosen entry. With no entries they must do nothing, not
        // even raise a prompt, and the list page stays current.
        for (const char* button : {"selection_next", "renameserver", "deleteserver", "signup"})
            click(dialog, button);
        QCOMPARE(currentPage(dialog), 0);
        QVERIFY(!QFile::exists(cataloguePath()));
        QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
    }

    void modeDecidesPagesAndButtons_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("standard") << false;
        QTest::newRow("advanced") << true;
    }
    void modeDecidesPagesAndButtons()
    {
        QFETCH(bool, advanced);
        useCatalogue(FullEntry);
        Tfrm_accounts dialog(advanced);
        dialog.show();
        const QSize size = dialog.size();
        openEntry(dialog, "Home blog");

        // Advanced mode shows the advanced options group, the Next button on the details page and
        // the FTP tab at index 2, and it hides Finish on the details page. Standard mode does the
        // reverse. The group title is the same in both modes.
        const auto expectMode = [&](bool on) {
            QCOMPARE(dialog.advancedMode(), on);
            QCOMPARE(control<QGroupBox>(dialog, "advancedoptions")->isVisible(), on);
            QCOMPARE(control<QWidget>(dialog, "details_next")->isVisible(), on);
            QCOMPARE(control<QWidget>(dialog, "details_finish")->isVisible(), !on);
            QCOMPARE(control<QTabWidget>(dialog, "pages")->isTabVisible(2), on);
            QCOMPARE(control<QGroupBox>(dialog, "advancedoptions")->title(),
                     QString(" Advanced Options "));
        };
        expectMode(advanced);
        // Toggling twice must bring back the starting mode.
        click(dialog, "toggleadvanced");
        expectMode(!advanced);
        click(dialog, "toggleadvanced");
        expectMode(advanced);
        // Switching modes must not resize the dialog.
        QCOMPARE(dialog.size(), size);
    }

    // In advanced mode, Next on the details page goes to the FTP tab at index 2, and each Previous
    // button steps back exactly one page.
    void pageButtonsSkipTheHiddenFtpPage()
    {
        useCatalogue(FullEntry);
        Tfrm_accounts dialog(AdvancedMode);
        dialog.show();
        openEntry(dialog, "Home blog");
        click(dialog, "details_next");
        QCOMPARE(currentPage(dialog), 2);
        click(dialog, "ftp_previous");
        QCOMPARE(currentPage(dialog), 1);
        click(dialog, "details_previous");
        QCOMPARE(currentPage(dialog), 0);
    }

    void openingLoadsTheEntry()
    {
        // The second entry sets titlesupport to true instead of 1. Opening it shows that only 1
        // ticks the box.
        useCatalogue(FullEntry + "[Other]\r\ntitlesupport=true\r\n");
        QVERIFY(credentialStore().write("Home blog/password", "pw1"));
        QVERIFY(credentialStore().write("Home blog/ftp_password", "ftppw"));
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        // The port shows 80 before any entry is opened.
        QCOMPARE(control<PortField>(dialog, "portnumber")->text(), QString("80"));
        openEntry(dialog, "Home blog");
        QCOMPARE(edit(dialog, "address")->text(), QString("blog.example"));
        QCOMPARE(edit(dialog, "rpcpath")->text(), QString("/xmlrpc.php"));
        QCOMPARE(control<PortField>(dialog, "portnumber")->text(), QString("8080"));
        QCOMPARE(edit(dialog, "username")->text(), QString("ann"));
        QCOMPARE(edit(dialog, "password")->text(), QString("pw1"));
        QCOMPARE(edit(dialog, "password")->echoMode(), QLineEdit::Password);
        QCOMPARE(edit(dialog, "ftp_server")->text(), QString("ftp.example"));
        QCOMPARE(edit(dialog, "ftp_remotedir")->text(), QString("/img"));
        QCOMPARE(edit(dialog, "ftp_username")->text(), QString("annftp"));
        QCOMPARE(edit(dialog, "ftp_password")->text(), QString("ftppw"));
        QCOMPARE(edit(dialog, "baseurl")->text(), QString("http://b.example/img"));
        QCOMPARE(edit(dialog, "titlestart")->text(), QString("<title>"));
        QCOMPARE(edit(dialog, "titleend")->text(), QString("</title>"));
        QVERIFY(box(dialog, "titlesupport")->isChecked());
        // A ticked titlesupport enables the title fields, and a ticked useftp enables the FTP
        // fields.
        QVERIFY(edit(dialog, "titlestart")->isEnabled());
        QVERIFY(box(dialog, "useftp")->isChecked());
        QVERIFY(edit(dialog, "ftp_server")->isEnabled());

        // Goes back to the list before opening the next entry.
        click(dialog, "details_previous");
        openEntry(dialog, "Other");
        QVERIFY(!box(dialog, "titlesupport")->isChecked());
        QVERIFY(!edit(dialog, "titlestart")->isEnabled());
        // Keys missing from Other's section clear their fields instead of keeping Home blog's
        // values, and the password is cleared as well.
        QVERIFY(edit(dialog, "address")->text().isEmpty());
        QVERIFY(edit(dialog, "password")->text().isEmpty());
        QVERIFY(!box(dialog, "useftp")->isChecked());
        QVERIFY(!edit(dialog, "ftp_server")->isEnabled());
    }

    // Each row may open another entry first, and then opens the tested one. Only an exact YES
    // ticks the box, and NO or a missing key clears it. Lowercase yes or an unknown word such as
    // Off leaves the box as the previous entry set it: yes ticks it only after YES was opened
    // first.
    void useFtpTicksOnlyForExactWords_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("yes after YES") << "upper"
                                       << "lower" << true;
        QTest::newRow("yes first") << ""
                                   << "lower" << false;
        QTest::newRow("YES first") << ""
                                   << "upper" << true;
        QTest::newRow("NO after YES") << "upper"
                                      << "no" << false;
        QTest::newRow("absent after YES") << "upper"
                                          << "absent" << false;
        QTest::newRow("Off after YES") << "upper"
                                       << "other" << true;
    }
    void useFtpTicksOnlyForExactWords()
    {
        QFETCH(QString, before);
        QFETCH(QString, opened);
        QFETCH(bool, ticked);
        useCatalogue("[upper]\r\nuse_ftp=YES\r\n[lower]\r\nuse_ftp=yes\r\n[no]\r\nuse_ftp=NO\r\n"
                     "[absent]\r\naddress=a\r\n[other]\r\nuse_ftp=Off\r\n");
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        // The box starts unticked.
        QVERIFY(!box(dialog, "useftp")->isChecked());
        if (!before.isEmpty()) {
            openEntry(dialog, before);
            click(dialog, "details_previous");
        }
        openEntry(dialog, opened);
        QCOMPARE(box(dialog, "useftp")->isChecked(), ticked);
        // All five FTP fields are enabled exactly when the box is ticked.
        for (const char* field :
             {"ftp_server", "ftp_remotedir", "ftp_username", "ftp_password", "baseurl"})
            QCOMPARE(edit(dialog, field)->isEnabled(), ticked);
    }

    // In standard mode Finish is on the details page, and in advanced mode it is on the FTP page.
    void finishSavesTheEntryAndMakesItActive_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("standard, Finish on page 2") << false;
        QTest::newRow("advanced, Finish on page 3") << true;
    }
    void finishSavesTheEntryAndMakesItActive()
    {
        QFETCH(bool, advanced);
        // Other comes first, so its port=1 shows that saving Home blog leaves other sections
        // untouched.
        useCatalogue("[Other]\r\nport=1\r\n" + FullEntry);
        Tfrm_accounts dialog(advanced);
        dialog.show();
        openEntry(dialog, "Home blog");
        edit(dialog, "username")->setText("bob");
        edit(dialog, "password")->setText("typed pw");
        edit(dialog, "address")->setText("new.example");
        control<PortField>(dialog, "portnumber")->setText("9090");
        // Unticking both boxes checks that they are saved as titlesupport=0 and use_ftp=NO.
        box(dialog, "titlesupport")->setChecked(false);
        edit(dialog, "ftp_password")->setText("ftp secret");
        box(dialog, "useftp")->setChecked(false);
        if (advanced) {
            click(dialog, "details_next");
            click(dialog, "ftp_finish");
        } else {
            click(dialog, "details_finish");
        }

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.accountSaved());
        QCOMPARE(dialog.activeAccount(), QString("Home blog"));
        const AccountDetails& details = dialog.accountDetails();
        QCOMPARE(details.username, QString("bob"));
        QCOMPARE(details.password, QString("typed pw"));
        QCOMPARE(details.address, QString("new.example"));
        // Fields the test did not change keep their loaded values.
        QCOMPARE(details.path, QString("/xmlrpc.php"));
        QCOMPARE(details.port, QString("9090"));
        QCOMPARE(details.ftpPassword, QString("ftp secret"));
        QCOMPARE(details.ftpRemoteDir, QString("/img"));
        QCOMPARE(details.useFtp, QString("NO"));
        QVERIFY(!details.titleSupport);
        // allowsdelete=Yes in mixed case still reads as true.
        QVERIFY(details.allowsDelete);
        // The space in the entry name becomes an underscore: Home blog gives Home_blog.
        QCOMPARE(details.folderName, QString("Home_blog"));

        const ServerCatalogue catalogue;
        QCOMPARE(catalogue.readKey("Home blog", "username"), QString("bob"));
        QCOMPARE(catalogue.readKey("Home blog", "port"), QString("9090"));
        QCOMPARE(catalogue.readKey("Home blog", "titlesupport"), QString("0"));
        QCOMPARE(catalogue.readKey("Home blog", "use_ftp"), QString("NO"));
        QCOMPARE(catalogue.readKey("Other", "port"), QString("1"));
        // Passwords are stored under <entry>/password and <entry>/ftp_password, and the byte
        // checks below show that neither is written to servers.ini.
        QCOMPARE(credentialStore().read("Home blog/password"), std::optional<QString>("typed pw"));
        QCOMPARE(credentialStore().read("Home blog/ftp_password"),
                 std::optional<QString>("ftp secret"));
        QVERIFY(!catalogueBytes().contains("typed pw"));
        QVERIFY(!catalogueBytes().contains("ftp secret"));
    }

    // Finish saves the entry whose values the pages hold, even after another row has been clicked.
    void finishSavesTheEntryThePagesWereLoadedFrom()
    {
        useCatalogue("[first]\r\nusername=u1\r\n[second]\r\nusername=u2\r\n");
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        auto* finish = control<QAbstractButton>(dialog, "details_finish");
        // Finish stays disabled until an entry has been opened.
        QVERIFY(!finish->isEnabled());
        openEntry(dialog, "second");
        QVERIFY(finish->isEnabled());
        click(dialog, "details_previous");
        clickRow(dialog, 0);
        // The tab is changed directly rather than with selection_next, so the pages still hold
        // second's values while row 0 is selected.
        control<QTabWidget>(dialog, "pages")->setCurrentIndex(1);
        edit(dialog, "username")->setText("changed");
        click(dialog, "details_finish");
        QCOMPARE(dialog.activeAccount(), QString("second"));
        QCOMPARE(ServerCatalogue().readKey("second", "username"), QString("changed"));
        QCOMPARE(ServerCatalogue().readKey("first", "username"), QString("u1"));
    }

    void deletingTheOpenedEntryLeavesNothingToFinish()
    {
        useCatalogue("[first]\r\nusername=u1\r\n[second]\r\nusername=u2\r\n");
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        openEntry(dialog, "first");
        click(dialog, "details_previous");
        auto& prompter = static_cast<ScriptedPrompter&>(::prompter());
        prompter.expectMessage("Are you sure you want to delete this server?", Answer::Yes);
        click(dialog, "deleteserver");
        QUILLORA_VERIFY_PROMPTER(prompter);
        // Once the opened entry is deleted, Finish is disabled again, so nothing can be saved
        // under the removed name.
        QVERIFY(!control<QAbstractButton>(dialog, "details_finish")->isEnabled());
        QCOMPARE(ServerCatalogue().entries(), QStringList({"second"}));
    }

    // The stored password comes either from the credential store or from a clear-text password
    // line in an older servers.ini. It must survive in both cases.
    void uncheckedSavePasswordKeepsTheStoredOne_data()
    {
        QTest::addColumn<QByteArray>("passwordLine");
        QTest::addColumn<QString>("keyring");
        QTest::newRow("in the keyring") << QByteArray() << "stored pw";
        QTest::newRow("clear text in an older file")
            << QByteArray("password=stored pw\r\n") << QString();
    }
    void uncheckedSavePasswordKeepsTheStoredOne()
    {
        QFETCH(QByteArray, passwordLine);
        QFETCH(QString, keyring);
        useCatalogue("[Blog]\r\nusername=ann\r\n" + passwordLine);
        if (!keyring.isEmpty())
            QVERIFY(credentialStore().write("Blog/password", keyring));
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        openEntry(dialog, "Blog");
        // Opening an entry that has a stored password ticks Save password.
        QVERIFY(box(dialog, "savepassword")->isChecked());
        QCOMPARE(edit(dialog, "password")->text(), QString("stored pw"));
        edit(dialog, "password")->setText("this run only");
        box(dialog, "savepassword")->setChecked(false);
        click(dialog, "details_finish");

        // With Save password unticked, the typed password is used for this session through
        // accountDetails(). The catalogue still returns the stored one, and the typed text is
        // written nowhere in the file.
        QCOMPARE(dialog.accountDetails().password, QString("this run only"));
        QCOMPARE(ServerCatalogue().password("Blog"), QString("stored pw"));
        QVERIFY(!catalogueBytes().contains("this run only"));
    }

    void cancelSavesNothingFromThePages()
    {
        useCatalogue(FullEntry);
        const QByteArray before = catalogueBytes();
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        openEntry(dialog, "Home blog");
        edit(dialog, "username")->setText("changed");
        edit(dialog, "password")->setText("changed");
        // The ampersand makes C the button's keyboard mnemonic.
        QCOMPARE(control<QAbstractButton>(dialog, "cancel")->text(), QString("&Cancel"));
        click(dialog, "cancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.accountSaved());
        // Cancel leaves servers.ini unchanged byte for byte and writes no password to the store.
        QCOMPARE(catalogueBytes(), before);
        QVERIFY(!credentialStore().read("Home blog/password").has_value());
    }
};

QTEST_MAIN(TestAccountManager)
#include "tst_account_manager.moc"
