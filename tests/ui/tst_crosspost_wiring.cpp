// The publish menu's crosspost entries in the main window, against two
// sandbox blog servers.
#include "accounts/two_sandboxes.h"
#include "documents/document_commands.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "publishing/modal_driver.h"
#include "publishing/publish_fixture.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {
// Presses the named button of the next modal dialog once its list holds
// `rows` rows.
void pressWhenListed(const char* button, int rows)
{
    // The dialog's "bloglist" fills in after it opens, so QTRY_COMPARE waits for the expected row
    // count before the button is clicked.
    whenModal([button, rows](QDialog& dialog) {
        QTRY_COMPARE(dialog.findChild<QTreeWidget*>("bloglist")->topLevelItemCount(), rows);
        dialog.findChild<QPushButton*>(button)->click();
    });
}

int newPosts(SandboxServer& server)
{
    // Counts the blogger.newPost requests the server has received.
    return TwoSandboxes::callsOf(server, "blogger.newPost");
}
} // namespace

class TestCrosspostWiring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }
    // The shared window is destroyed here, after the last test function has run.
    void cleanupTestCase() { m_window.reset(); }

    void createNewPresetsBuildsTheList();
    void usePresetBlogsPostsTheEntry_data();
    void usePresetBlogsPostsTheEntry();
    void emptyEntryIsNotPosted();

private:
    void writeEntry();

    // One window serves all the tests, so each test has to leave it in a state the next can start
    // from.
    std::unique_ptr<QuietMainWindow> m_window;
    ScriptedPrompter* m_prompter = nullptr;
};

void TestCrosspostWiring::initTestCase()
{
    // Whatever this machine's network looks like, the sandboxes are local.
    writeSetting("noconnectionask", "no");
    writeSetting("askscan", "no");
    // A prompter has to exist before the window is built and shown.
    m_prompter = &ScriptedPrompter::install();
    m_window = std::make_unique<QuietMainWindow>();
    m_window->showStarted();
}

void TestCrosspostWiring::init()
{
    // Each test gets its own prompter, and cleanup checks that every scripted question was asked.
    m_prompter = &ScriptedPrompter::install();
}

void TestCrosspostWiring::writeEntry()
{
    // The new document of an earlier command lands first.
    QTRY_VERIFY(!windowPart<QTimer>(*m_window, "newdoctimer").isActive());
    HtmlEditor& editor = windowPart<HtmlEditor>(*m_window);
    editor.documentHtml();
    EditorHost& document = windowPart<EditorHost>(*m_window);
    QVERIFY(editor.insertHtml("<p>Hello from the coast</p>"));
    document.setTitleText("Day one");
    QVERIFY(document.isDirty());
}

// Ann's and Bob's sandbox accounts list five blogs in total. Pressing savebutton stores them all
// as presets, and the file lists each blog's account, Bob's three rows before Ann's two.
void TestCrosspostWiring::createNewPresetsBuildsTheList()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    QString title;
    // Records the title of the dialog the action opens, which must be the preset dialog.
    whenModal([&title](QDialog& dialog) { title = dialog.windowTitle(); });
    pressWhenListed("savebutton", 5);
    windowPart<QAction>(*m_window, "createnewpresets").trigger();
    QCOMPARE(title, QString("Publish preset"));
    QStringList accounts;
    for (const PresetRow& row : readPresetList(presetListPath()))
        accounts << row.accountName;
    QCOMPARE(accounts, QStringList({"Bob", "Bob", "Bob", "Ann", "Ann"}));
}

void TestCrosspostWiring::usePresetBlogsPostsTheEntry_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("every blog took it") << false;
    QTest::newRow("one blog refused it") << true;
}

// Both presets are posted, one to each sandbox. On success the summary is shown and a new empty
// document follows, whose unsaved question is answered No. On refusal the fault text "Closed" is
// shown and the typed entry stays.
void TestCrosspostWiring::usePresetBlogsPostsTheEntry()
{
    QFETCH(bool, refused);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    writePresetList(presetListPath(), {{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"},
                                       {"Recipes", "127.0.0.1", "5", "Bob", true, "/RPC2"}});
    writeEntry();
    if (refused) {
        // The plain server answers its next request as scripted with an empty answer, and the one
        // after with the "Closed" fault.
        QVERIFY(servers.plain->scriptNextAnswer({}));
        QVERIFY(servers.plain->scriptNextAnswer(
            SandboxServer::Answer::replacing(faultAnswer("Closed"))));
        m_prompter->expectMessage("Closed", Answer::Ok);
        m_prompter->expectMessage("", Answer::Ok);
    } else {
        m_prompter->expectMessage("The entry was posted to every blog:\r\n"
                                  "    Travel (Ann)\r\n    Recipes (Bob)\r\n",
                                  Answer::Ok);
        // The new document that follows asks about the entry not saved locally.
        m_prompter->expectMessage("", Answer::No);
    }
    // The spy counts the new documents that follow a full success; a refusal creates none.
    QSignalSpy newDocuments(m_window->findChild<DocumentCommands*>(),
                            &DocumentCommands::newDocumentReady);
    pressWhenListed("publishbutton", 2);
    windowPart<QAction>(*m_window, "usepresetblogs").trigger();
    // The closing new document puts its empty page in place a moment later;
    // the next entry must not be written before that.
    QTRY_COMPARE(newDocuments.count(), refused ? 0 : 1);

    // Each server receives exactly one newPost in both rows, so a refusal does not cause a retry.
    QCOMPARE(newPosts(*servers.titled), 1);
    QCOMPARE(newPosts(*servers.plain), 1);
    // The titled server gets the title embedded in the post body, with its markup escaped as XML
    // character entities.
    QVERIFY(servers.titled->receivedRequests().constLast().body.contains(
        "&lt;title&gt;Day one&lt;/title&gt;"));
    EditorHost& document = windowPart<EditorHost>(*m_window);
    // The entry is cleared only when every blog took it; after a refusal its words, title and
    // unsaved state remain.
    QCOMPARE(document.bodyContent().contains("Hello from the coast"), refused);
    QCOMPARE(document.isDirty(), refused);
    QCOMPARE(document.titleText(), refused ? QString("Day one") : QString());
}

// An empty document produces only the message, and no modal dialog is left open afterwards.
void TestCrosspostWiring::emptyEntryIsNotPosted()
{
    TwoSandboxes servers;
    windowPart<EditorHost>(*m_window).newDocument();
    m_prompter->expectMessage("Nothing to post, please create a entry first", Answer::Ok);
    windowPart<QAction>(*m_window, "usepresetblogs").trigger();
    QVERIFY(!QApplication::activeModalWidget());
}

QUILLORA_EDITOR_TEST_MAIN(TestCrosspostWiring)
#include "tst_crosspost_wiring.moc"
