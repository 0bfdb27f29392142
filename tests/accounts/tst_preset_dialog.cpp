/*
 * Drives the "Publish preset" dialog (Tfrm_preset) with Qt Test against two local sandbox blog
 * servers that TwoSandboxes starts and writes accounts for. The PresetDialog wrapper finds the
 * dialog's widgets by object name and waits out its opening timer, so each test can act as a user
 * would. A ScriptedPrompter is installed before every test and checked after it, so any message
 * box a test does not script makes that test fail. The tests cover the layout, the order of
 * accounts, the first automatic scan, a stored list used in place of a scan, saving, cancelling
 * between accounts, and failing accounts, ports and files.
 */
#include "two_sandboxes.h"

#include "accounts/preset_scan.h"
#include "accounts/ql_preset.h"
#include "accounts/server_catalogue.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Every row that the sandbox servers return carries this address and this path, so the expected
// rows below are built from these two values.
const QString Host = QStringLiteral("127.0.0.1");
const QString Path = QStringLiteral("/RPC2");

// Builds an XML-RPC methodResponse whose blogid is sent as an <int> and not as a string, so the
// dialog has to turn the number 42 into the text "42".
QByteArray integerIdAnswer()
{
    return "<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data>"
           "<value><struct>"
           "<member><name>blogid</name><value><int>42</int></value></member>"
           "<member><name>blogName</name><value><string>Numbers</string></value></member>"
           "<member><name>url</name><value><string>http://127.0.0.1/</string></value></member>"
           "</struct></value></data></array></value></param></params></methodResponse>";
}

// The dialog's parts, found by name as a user finds them by caption.
struct PresetDialog {
    // The order of the account names decides the scan order, so with {"Bob", "Ann"} Bob's blogs
    // come before Ann's in the list.
    explicit PresetDialog(const QStringList& accounts)
        : dialog(accounts)
    {
    }

    // findChild returns nullptr when no child has that name, and every helper uses its result
    // directly, so a renamed widget makes the test crash instead of failing one comparison.
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(name); }
    QTreeWidget* list() { return dialog.findChild<QTreeWidget*>("bloglist"); }
    QString status() { return dialog.findChild<QLabel*>("statuslabel")->text(); }
    // While "opentimer" is active, the dialog has been shown but its opening step has not yet run.
    bool timerPending() { return dialog.findChild<QTimer*>("opentimer")->isActive(); }

    // Shows the dialog and waits until its opening step (a scan or the
    // stored list) is over.
    void open()
    {
        dialog.show();
        // QTRY_VERIFY keeps the event loop running while it polls, which lets the timer fire and
        // any scan or network reply finish before the test goes on, up to the macro's timeout.
        QTRY_VERIFY(!timerPending());
    }

    // Row numbers count top-level items in the order they are shown, and only column 0 carries the
    // check box.
    void tick(int row) { list()->topLevelItem(row)->setCheckState(0, Qt::Checked); }

    Tfrm_preset dialog;
};
} // namespace

// The "Publish preset" dialog against two sandbox blog servers.
class PresetDialogTest : public QObject {
    Q_OBJECT
private slots:
    // A new prompter for each test, so expectations and recorded questions never carry over from
    // one test to the next.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    // The prompter's script is compared with what the dialog actually asked.
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void looksAsItShould();
    void accountsInDropDownOrder();
    void firstUseScansByItself();
    void emptyFileShowsEmptyListWithoutScan();
    void storedListShownAsStored();
    void savesRowsByteForByte_data();
    void savesRowsByteForByte();
    void cancelActsBetweenAccounts();
    void integerBlogIdStoredAsDecimal();
    void unreachableAccountAddsNoRows_data();
    void unreachableAccountAddsNoRows();
    void emptyPortStopsTheScan();
    void unwritableFileKeepsDialogOpen();

private:
    ScriptedPrompter* m_prompter = nullptr;
};

void PresetDialogTest::looksAsItShould()
{
    // The dialog is never shown here, so its opening timer never fires and no scan runs.
    PresetDialog preset({});
    QCOMPARE(preset.dialog.windowTitle(), QString("Publish preset"));
    QCOMPARE(preset.dialog.findChild<QLabel*>("heading")->text(),
             QString("Creating preset crosspost list"));
    // Each tuple holds an object name, the expected caption and the expected tooltip; the empty
    // tooltip for Cancel is checked as well.
    const QList<std::tuple<const char*, QString, QString>> buttons{
        {"scanbutton", "Start Scan", "Scan bloglist"},
        {"cancelbutton", "&Cancel", ""},
        {"hidebutton", "&Hide", "Hide unchecked entries"},
        {"savebutton", "&Save list", "Save preset list"},
        {"quitbutton", "&Quit", "Quits wizard"}};
    for (const auto& [name, caption, hint] : buttons) {
        QCOMPARE(preset.button(name)->text(), caption);
        QCOMPARE(preset.button(name)->toolTip(), hint);
    }
    QVERIFY(!preset.button("cancelbutton")->isEnabled());
    QTreeWidget* list = preset.list();
    QCOMPARE(list->headerItem()->text(0), QString("Blogname"));
    // Both visible header sections read "Blogname", and the test holds that header text as it is.
    QCOMPARE(list->headerItem()->text(1), QString("Blogname"));
    // Every column from index 2 onward stays hidden, however many columns the tree has.
    for (int column = 2; column < list->columnCount(); ++column)
        QVERIFY(list->isColumnHidden(column));
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void PresetDialogTest::accountsInDropDownOrder()
{
    // Of the five sections, delta has no password and epsilon has no user name, so only alpha,
    // gamma and Beta qualify. They come back in reverse file order, which gives gamma, Beta,
    // alpha.
    QTemporaryDir dir;
    const QString path = dir.filePath("servers.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[alpha]\r\nusername=a\r\npassword=p\r\n"
               "[gamma]\r\nusername=g\r\npassword=p\r\n"
               "[delta]\r\nusername=d\r\n"
               "[Beta]\r\nusername=b\r\npassword=p\r\n"
               "[epsilon]\r\npassword=p\r\n");
    file.close();
    QCOMPARE(presetAccounts(ServerCatalogue(path)), QStringList({"gamma", "Beta", "alpha"}));
    // A catalogue file that does not exist gives an empty account list, not an error.
    QVERIFY(presetAccounts(ServerCatalogue(dir.filePath("missing.ini"))).isEmpty());
}

void PresetDialogTest::firstUseScansByItself()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    PresetDialog preset({"Bob", "Ann"});
    preset.dialog.show();
    // Drawn first, scanned after.
    QVERIFY(preset.timerPending());
    QCOMPARE(preset.list()->topLevelItemCount(), 0);
    QTRY_VERIFY(!preset.timerPending());

    // All scanned rows start unticked. Bob's three blogs come first and Ann's two follow, matching
    // the order passed to the constructor.
    const QList<PresetRow> rows{{"Diary", Host, "3", "Bob", false, Path},
                                {"Diary", Host, "4", "Bob", false, Path},
                                {"Recipes", Host, "5", "Bob", false, Path},
                                {"Travel", Host, "7", "Ann", false, Path},
                                {"Food", Host, "8", "Ann", false, Path}};
    QCOMPARE(preset.dialog.rows(), rows);
    // Column 1 shows the account name, so row 3, the first of Ann's rows, shows "Ann".
    QCOMPARE(preset.list()->topLevelItem(3)->text(1), QString("Ann"));
    QCOMPARE(preset.status(), QString());
    QVERIFY(preset.button("scanbutton")->isEnabled());
    QVERIFY(preset.button("savebutton")->isEnabled());
    QVERIFY(!preset.button("cancelbutton")->isEnabled());
    // A scan changes the list shown, never the file.
    QVERIFY(!QFile::exists(presetListPath()));
}

void PresetDialogTest::emptyFileShowsEmptyListWithoutScan()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    // An existing but empty preset list file is enough to skip the automatic scan; the file's
    // presence decides this, not its content.
    QFile file(presetListPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    PresetDialog preset({"Bob", "Ann"});
    preset.open();
    QCOMPARE(preset.list()->topLevelItemCount(), 0);
    QCOMPARE(TwoSandboxes::callsOf(*servers.titled, "blogger.getUsersBlogs"), 0);
    QCOMPARE(TwoSandboxes::callsOf(*servers.plain, "blogger.getUsersBlogs"), 0);

    // The count is checked right after click() returns, so the manual scan finishes within the
    // click itself.
    preset.button("scanbutton")->click();
    QCOMPARE(preset.list()->topLevelItemCount(), 5);
}

void PresetDialogTest::storedListShownAsStored()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    // The "Gone" row points at a host and account that no longer exist and is ticked; it must
    // still be shown unchanged, because a stored list is not checked against the servers.
    const QList<PresetRow> stored{{"Gone", "old.example", "1", "Old", true, "/x"},
                                  {"Diary", Host, "3", "Bob", false, Path}};
    writePresetList(presetListPath(), stored);
    PresetDialog preset({"Bob", "Ann"});
    preset.open();
    QCOMPARE(preset.dialog.rows(), stored);
    QCOMPARE(preset.list()->topLevelItem(0)->checkState(0), Qt::Checked);
    QCOMPARE(TwoSandboxes::callsOf(*servers.plain, "blogger.getUsersBlogs"), 0);
}

void PresetDialogTest::savesRowsByteForByte_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QByteArray>("bytes");
    // Each row is six CR LF lines: blog name, address, blog id, account, ticked flag, path. diary4
    // and travel are the two rows the test ticks, so they carry "true".
    const QByteArray diary4 = "Diary\r\n127.0.0.1\r\n4\r\nBob\r\ntrue\r\n/RPC2\r\n";
    const QByteArray travel = "Travel\r\n127.0.0.1\r\n7\r\nAnn\r\ntrue\r\n/RPC2\r\n";
    QTest::newRow("hide, then save") << true << diary4 + travel;
    // Without hiding, all five rows are saved in list order, and only the two ticked rows carry
    // "true".
    QTest::newRow("save all") << false
                              << "Diary\r\n127.0.0.1\r\n3\r\nBob\r\nfalse\r\n/RPC2\r\n" + diary4 +
                                     "Recipes\r\n127.0.0.1\r\n5\r\nBob\r\nfalse\r\n/RPC2\r\n" +
                                     travel + "Food\r\n127.0.0.1\r\n8\r\nAnn\r\nfalse\r\n/RPC2\r\n";
}

void PresetDialogTest::savesRowsByteForByte()
{
    QFETCH(bool, hide);
    QFETCH(QByteArray, bytes);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    PresetDialog preset({"Bob", "Ann"});
    preset.open();
    QCOMPARE(preset.list()->topLevelItemCount(), 5);
    // Rows 1 and 3 are Bob's second "Diary" (id 4) and Ann's "Travel" (id 7).
    preset.tick(1);
    preset.tick(3);
    if (hide) {
        // Hide drops the three unticked rows and then disables itself, since nothing is left to
        // hide.
        preset.button("hidebutton")->click();
        QCOMPARE(preset.list()->topLevelItemCount(), 2);
        QVERIFY(!preset.button("hidebutton")->isEnabled());
    }
    // A successful save accepts the dialog, which closes it.
    preset.button("savebutton")->click();
    QCOMPARE(preset.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!preset.dialog.isVisible());
    QCOMPARE(TwoSandboxes::fileBytes(presetListPath()), bytes);
}

// Four accounts, alternating between the servers; Cancel is pressed while
// the second account's blog list is on its way.
void PresetDialogTest::cancelActsBetweenAccounts()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    // The file lists a-bob, b-ann, c-bob, d-ann; presetAccounts reverses that, so the scan order
    // is d-ann (titled), c-bob (plain), b-ann, a-bob.
    servers.writeAccounts({{"a-bob", servers.plain.get(), "pw", QString()},
                           {"b-ann", servers.titled.get(), "secret", QString()},
                           {"c-bob", servers.plain.get(), "pw", QString()},
                           {"d-ann", servers.titled.get(), "secret", QString()}});
    // Only the plain server's next answer is delayed by 1500 ms, and that answer is c-bob's, the
    // second account scanned.
    QVERIFY(servers.plain->scriptNextAnswer(SandboxServer::Answer::delayedBy(1500)));
    PresetDialog preset(presetAccounts(ServerCatalogue()));

    // The watch timer polls every 5 ms during open()'s wait. Once d-ann's two rows are in and the
    // status shows that the next account is being fetched, it presses Cancel exactly once.
    QTimer watch;
    watch.setInterval(5);
    bool pressed = false;
    connect(&watch, &QTimer::timeout, [&] {
        if (preset.list()->topLevelItemCount() == 2 &&
            preset.status().startsWith("Retrieving Blog information from ")) {
            preset.button("cancelbutton")->click();
            pressed = true;
            watch.stop();
        }
    });
    watch.start();
    preset.open();

    QVERIFY(pressed);
    QCOMPARE(preset.status(), QString("Scanning action cancelled"));
    QStringList accounts;
    for (const PresetRow& row : preset.dialog.rows())
        accounts << row.accountName;
    // The delayed c-bob reply still adds its three rows after Cancel, and the scan stops before
    // b-ann and a-bob. So each server is asked only once, and the rows come from d-ann twice and
    // c-bob three times.
    QCOMPARE(accounts, QStringList({"d-ann", "d-ann", "c-bob", "c-bob", "c-bob"}));
    QCOMPARE(TwoSandboxes::callsOf(*servers.titled, "blogger.getUsersBlogs"), 1);
    QCOMPARE(TwoSandboxes::callsOf(*servers.plain, "blogger.getUsersBlogs"), 1);
    QVERIFY(preset.button("scanbutton")->isEnabled());
    QVERIFY(preset.button("savebutton")->isEnabled());
    QVERIFY(!preset.button("cancelbutton")->isEnabled());
}

void PresetDialogTest::integerBlogIdStoredAsDecimal()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    // The next answer from the plain server is replaced with the integer-id response, so Bob's
    // scan yields the single "Numbers" row.
    QVERIFY(servers.plain->scriptNextAnswer(SandboxServer::Answer::replacing(integerIdAnswer())));
    PresetDialog preset({"Bob"});
    preset.open();
    QCOMPARE(preset.dialog.rows(), QList<PresetRow>({{"Numbers", Host, "42", "Bob", false, Path}}));
    preset.button("savebutton")->click();
    QCOMPARE(TwoSandboxes::fileBytes(presetListPath()),
             QByteArray("Numbers\r\n127.0.0.1\r\n42\r\nBob\r\nfalse\r\n/RPC2\r\n"));
}

void PresetDialogTest::unreachableAccountAddsNoRows_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("port");
    QTest::newRow("wrong password") << "wrong" << QString();
    // Port 1 stands for a server with nothing listening, while Ann keeps her correct password.
    QTest::newRow("server down") << "secret"
                                 << "1";
}

void PresetDialogTest::unreachableAccountAddsNoRows()
{
    QFETCH(QString, password);
    QFETCH(QString, port);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    // Ann's account fails in both cases, but Bob's account on the other server still adds its
    // three rows, and no message box is shown for Ann's failure.
    servers.writeAccounts({{"Ann", servers.titled.get(), password, port},
                           {"Bob", servers.plain.get(), "pw", QString()}});
    PresetDialog preset({"Ann", "Bob"});
    preset.open();
    QStringList names;
    for (const PresetRow& row : preset.dialog.rows())
        names << row.blogName;
    QCOMPARE(names, QStringList({"Diary", "Diary", "Recipes"}));
    QVERIFY(m_prompter->asked().isEmpty());
}

void PresetDialogTest::emptyPortStopsTheScan()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    // Ann's port is an empty string here, unlike the QString() given to Bob.
    servers.writeAccounts({{"Ann", servers.titled.get(), "secret", ""},
                           {"Bob", servers.plain.get(), "pw", QString()}});
    m_prompter->expectMessage("'' is not a valid integer value", Answer::Ok);
    // Bob is scanned first and adds three rows with one call. Ann's empty port then raises the
    // scripted message and ends the scan, so the second Bob entry never makes a call.
    PresetDialog preset({"Bob", "Ann", "Bob"});
    preset.open();
    QCOMPARE(preset.list()->topLevelItemCount(), 3);
    QCOMPARE(TwoSandboxes::callsOf(*servers.plain, "blogger.getUsersBlogs"), 1);
    // After this error all three action buttons stay disabled, and only Quit is left to close the
    // dialog.
    QVERIFY(!preset.button("scanbutton")->isEnabled());
    QVERIFY(!preset.button("savebutton")->isEnabled());
    QVERIFY(!preset.button("cancelbutton")->isEnabled());
    preset.button("quitbutton")->click();
    QVERIFY(!preset.dialog.isVisible());
    // Quitting writes nothing, so no preset list file appears.
    QVERIFY(!QFile::exists(presetListPath()));
}

void PresetDialogTest::unwritableFileKeepsDialogOpen()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    PresetDialog preset({"Bob"});
    preset.open();
    QCOMPARE(preset.list()->topLevelItemCount(), 3);
    // A folder in the file's place cannot be replaced by the file.
    QVERIFY(QDir().mkpath(presetListPath() + "/inside"));
    m_prompter->expectMessage("", Answer::Ok);
    preset.button("savebutton")->click();
    QVERIFY(preset.dialog.isVisible());
    QCOMPARE(preset.list()->topLevelItemCount(), 3);
    // The last question asked is the save error: its text names presetlist.slv and it shows the
    // error icon, while the list keeps its three rows.
    QVERIFY(m_prompter->asked().constLast().message.text.contains("presetlist.slv"));
    QCOMPARE(m_prompter->asked().constLast().message.icon, MessageIcon::Error);
    // The folder is removed so that presetListPath() can be used as a file again after this test.
    QVERIFY(QDir(presetListPath()).removeRecursively());
}

// QTEST_MAIN builds a full QApplication, which the widgets in these tests need.
QTEST_MAIN(PresetDialogTest)
#include "tst_preset_dialog.moc"
