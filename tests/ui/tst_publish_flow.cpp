// One entry's road through the whole program against a real sandbox blog
// server: written in the editor, published, fetched back into the tree,
// opened from the tree, changed and published again as an edit.
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_commands.h"
#include "documents/document_folders.h"
#include "editing/editor_context_menu.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "shell/settings_store.h"
#include "ui/quiet_main_window.h"
#include "ui/startup_sequence.h"
#include "ui/window_part.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {
// The account name also gives the document folder through accountFolderName, which storedBodies
// reads.
const QString Account = "Sandbox blog";

// Writes a sandbox config with one user, demo/demo, who may use the single blog "Diary" with id 7.
// The path is returned even when the file could not be opened, and the isRunning check then
// reports the sandbox's error.
QString oneBlogConfig(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("blogs.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"users": [{"username": "demo", "password": "demo"}],
                      "blogs": [{"blogid": "7", "blogName": "Diary", "users": ["demo"]}]})");
    return path;
}

// Walks every tree item depth first and returns the first level-2 item whose first column contains
// the title as a substring. Returns null when none matches.
QTreeWidgetItem* documentNodeTitled(ArticleTree& tree, const QString& title)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (ArticleTree::level(*it) == 2 && (*it)->text(0).contains(title))
            return *it;
    }
    return nullptr;
}

// Every body file in the account's document folder, read whole.
QString storedBodies()
{
    QString all;
    const QDir folder(documentFolder(accountFolderName(Account)));
    // The "*.htm*" filter matches both .htm and .html. Files that cannot be opened are skipped,
    // and a missing folder yields an empty string.
    for (const QString& name : folder.entryList({"*.qlf", "*.htm*"}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}
} // namespace

class TestPublishFlow : public QObject {
    Q_OBJECT
private slots:
    void entryIsPublishedThenEditedFromTheTree()
    {
        // The temporary directory, and with it blogs.json, is removed when the test ends.
        QTemporaryDir dir;
        SandboxServer sandbox({oneBlogConfig(dir), QString()});
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // Whatever this machine's network looks like, the sandbox is local.
        writeSetting("noconnectionask", "no");
        // The blog starts empty; no question about fetching documents.
        writeSetting("askscan", "no");
        // The editor's "Change edit post to new post" shows in advanced mode.
        writeSetting("advanced", "yes");
        // Installed before the window exists, so every question the window asks goes to the
        // prompter. Only the change-to-new-post question is scripted.
        auto& prompter = ScriptedPrompter::install();

        QuietMainWindow window;
        window.fetchesPosts = true;
        window.session().accountName = Account;
        AccountDetails& details = window.session().details;
        // The details are reset to defaults and then pointed at the local sandbox, with the port
        // given as a string. showStarted runs after this, so the start-up already uses these
        // details.
        details = {};
        details.address = sandbox.host();
        details.port = QString::number(sandbox.port());
        details.path = sandbox.rpcPath();
        details.username = "demo";
        details.password = "demo";
        details.titleSupport = true;
        details.titleStart = "<title>";
        details.titleEnd = "</title>";
        details.folderName = accountFolderName(Account);
        window.showStarted();
        HtmlEditor& editor = windowPart<HtmlEditor>(window);
        EditorHost& document = windowPart<EditorHost>(window);
        ArticlePanel& articles = windowPart<ArticlePanel>(window);
        QAction& publish = windowPart<QAction>(window, "publishstandard");

        QVERIFY(editor.insertHtml("<p>Hello from the sandbox</p>"));
        document.setTitleText("First entry");
        QVERIFY(document.isDirty());
        publish.trigger();

        // Posted, fetched back into the tree, and a new entry started.
        QCOMPARE(callsTo(sandbox, "blogger.newPost"), 1);
        // Polled until the document reads clean, within QTRY's default timeout.
        QTRY_VERIFY(!document.isDirty());
        ArticleTree& tree = articles.tree();
        QTreeWidgetItem* node = documentNodeTitled(tree, "First entry");
        QVERIFY2(node, "the published post shows in the tree");
        QVERIFY(storedBodies().contains("Hello from the sandbox"));

        tree.setCurrentItem(node);
        // Selecting the node and emitting the signal opens the post as the tree's open command
        // would. The body and title are loaded and the post is put in EditPost mode.
        emit articles.openFromTreeRequested();
        QVERIFY(editor.bodyContent().contains("Hello from the sandbox"));
        QCOMPARE(document.titleText(), QString("First entry"));
        QCOMPARE(window.session().document.postMode, PostMode::EditPost);

        QVERIFY(editor.insertHtml("<p>An afterthought</p>"));
        publish.trigger();

        // The second publish edits the existing post: it makes one editPost call and no second
        // newPost.
        QCOMPARE(callsTo(sandbox, "blogger.editPost"), 1);
        QCOMPARE(callsTo(sandbox, "blogger.newPost"), 1);
        QVERIFY2(storedBodies().contains("An afterthought"),
                 "the refresh after publishing fetched the edited post");
        QVERIFY(documentNodeTitled(articles.tree(), "First entry"));
        // After publishing, the mode returns to NewPost, so the context entry for changing an
        // edited post to a new one is disabled.
        QCOMPARE(window.session().document.postMode, PostMode::NewPost);
        QAction* toNewPost =
            windowPart<EditorContextMenu>(window).entry("changeeditposttonewpost1");
        QVERIFY(!toNewPost->isEnabled());

        // Opened again, the post can be turned into a new one from the
        // editor's context menu.
        articles.tree().setCurrentItem(documentNodeTitled(articles.tree(), "First entry"));
        // The node is looked up again rather than reusing node, because the refresh after
        // publishing may have replaced the tree's items.
        emit articles.openFromTreeRequested();
        QCOMPARE(window.session().document.postMode, PostMode::EditPost);
        QVERIFY(toNewPost->isEnabled());
        // The question contains a CRLF. Answering Yes switches the post to NewPost mode and
        // disables the entry again.
        prompter.expectMessage(
            "Are you sure you want to change this post from edit status to \r\nnew status?",
            Answer::Yes);
        toNewPost->trigger();
        QCOMPARE(window.session().document.postMode, PostMode::NewPost);
        QVERIFY(!toNewPost->isEnabled());
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

private:
    // Counts the received requests whose XML-RPC body names the method in a methodName element,
    // across the sandbox's whole history. Each match adds the bool as 0 or 1.
    static int callsTo(SandboxServer& sandbox, const QByteArray& method)
    {
        int count = 0;
        for (const SandboxServer::Request& request : sandbox.receivedRequests())
            count += request.body.contains("<methodName>" + method + "</methodName>");
        return count;
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestPublishFlow)
#include "tst_publish_flow.moc"
