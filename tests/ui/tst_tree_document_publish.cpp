// Documents opened from the article tree and published through the real
// window to a sandbox blog server that keeps a post's title in its content.
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "shell/settings_store.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {
const QString Account = "Sandbox blog";
// Longer than the 24 characters the caption keeps and the 20 the tree search uses, so a cut
// anywhere shows up as a mismatch.
const QString LongTitle = "A title of well over twenty-four characters";

QString folder()
{
    return documentFolder(accountFolderName(Account));
}

// Writes one user, demo/demo, and blog 7 with one post whose content begins with the long title in
// title tags, matching the titleStart and titleEnd set in init; the path is returned whether or
// not the write succeeded.
QString diaryConfig(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("blogs.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"users": [{"username": "demo", "password": "demo"}],
 "blogs": [{"blogid": "7", "blogName": "Diary", "posts": [
   {"author": "demo", "dateCreated": "20240301T08:00:00",
    "content": "<title>)" +
                   LongTitle.toUtf8() + R"(</title><p>Tiles everywhere</p>"}]}]})");
    return path;
}

// Every body file in the account's document folder, read whole.
QString storedBodies()
{
    QString all;
    const QDir documents(folder());
    // Concatenates every readable .qlf body in listing order; unreadable files are skipped.
    for (const QString& name : documents.entryList({"*.qlf"}, QDir::Files)) {
        QFile file(documents.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

QTreeWidgetItem* documentNodeStartingWith(ArticleTree& tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // Only level-2 nodes are searched, matched by prefix because the tree shows just the start
        // of a post's text.
        if (ArticleTree::level(*it) == 2 && (*it)->text(0).startsWith(text))
            return *it;
    }
    return nullptr;
}

void doubleClick(ArticleTree& tree, QTreeWidgetItem* node)
{
    // The view opens an item only on a double click that follows its press.
    const QPoint centre = tree.visualItemRect(node).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
}

int callsTo(SandboxServer& sandbox, const QByteArray& method)
{
    int count = 0;
    for (const SandboxServer::Request& request : sandbox.receivedRequests())
        count += request.body.contains("<methodName>" + method + "</methodName>");
    return count;
}
} // namespace

class TestTreeDocumentPublish : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Removes every stored post so documents from an earlier test cannot appear in the tree.
        QDir(postsRoot()).removeRecursively();
        QVERIFY(makeDocumentFolder(accountFolderName(Account)));
        // Whatever this machine's network looks like, the sandbox is local.
        writeSetting("noconnectionask", "no");
        writeSetting("askscan", "no");
        m_sandbox =
            std::make_unique<SandboxServer>(SandboxServer::Options{diaryConfig(m_dir), QString()});
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_window = std::make_unique<QuietMainWindow>();
        m_window->fetchesPosts = true;
        m_window->session().accountName = Account;
        AccountDetails& details = m_window->session().details;
        // Reset first so only the fields set below, all pointing at the sandbox, carry values.
        details = {};
        details.address = m_sandbox->host();
        details.port = QString::number(m_sandbox->port());
        details.path = m_sandbox->rpcPath();
        details.username = "demo";
        details.password = "demo";
        // With title support and these tags the title travels inside the post content, which is
        // where the sandbox keeps it.
        details.titleSupport = true;
        details.titleStart = "<title>";
        details.titleEnd = "</title>";
        details.folderName = accountFolderName(Account);
    }

    void cleanup()
    {
        m_window.reset();
        // The window goes before the sandbox it is set up to reach.
        m_sandbox.reset();
    }

    // The tree lists a fetched post by the start of its text; the title box
    // gets the post's own title, whole, and the server keeps it whole.
    void aLongTitleIsPublishedWhole()
    {
        auto& prompter = ScriptedPrompter::install();
        m_window->showStarted();
        // The refresh fetches the diary post into the account folder and the tree before the
        // search.
        m_window->refreshremote();
        ArticleTree& tree = windowPart<ArticlePanel>(*m_window).tree();
        QTreeWidgetItem* node = documentNodeStartingWith(tree, LongTitle.left(20));
        QVERIFY2(node, "the fetched post shows in the tree");

        doubleClick(tree, node);
        QCOMPARE(windowPart<EditorHost>(*m_window).titleText(), LongTitle);
        // The caption cuts the title at 24 characters while the title box holds it whole.
        QCOMPARE(m_window->findChild<QLabel*>("captionlabel")->text(),
                 "Editing : " + LongTitle.left(24));
        QCOMPARE(m_window->session().document.postMode, PostMode::EditPost);

        QVERIFY(windowPart<HtmlEditor>(*m_window).insertHtml("<p>One more line</p>"));
        windowPart<QAction>(*m_window, "publishstandard").trigger();
        // One editPost call, because the document came from the server and is in edit mode.
        QCOMPARE(callsTo(*m_sandbox, "blogger.editPost"), 1);
        // The refresh after publishing fetched the post back from the server.
        const QString stored = storedBodies();
        QVERIFY2(stored.contains("One more line"), qPrintable(stored));
        QVERIFY2(stored.contains("<title>" + LongTitle + "</title>"), qPrintable(stored));
        // The 24-character cut of the title must never reach the server.
        QVERIFY2(!stored.contains("<title>" + LongTitle.left(24) + "</title>"), qPrintable(stored));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    // Publishing writes the title into the record of the document opened from
    // the tree; a later new entry must not take that record over.
    void aNewEntryLeavesTheTreeDocumentsRecord()
    {
        auto& prompter = ScriptedPrompter::install();
        // A local document named first with the title First entry, written before the scan so the
        // tree lists it.
        writeLocalDocument(folder(), {"first", Account, "First entry", "<p>First words</p>"});
        m_window->showStarted();
        m_window->scanarticles();
        ArticleTree& tree = windowPart<ArticlePanel>(*m_window).tree();
        QTreeWidgetItem* node = documentNodeStartingWith(tree, "First entry");
        QVERIFY(node);
        doubleClick(tree, node);
        QCOMPARE(windowPart<EditorHost>(*m_window).titleText(), QString("First entry"));

        m_window->newdocument();
        // Waits for newdoctimer to fire so the new empty document is in place before typing into
        // it.
        QTRY_VERIFY(!windowPart<QTimer>(*m_window, "newdoctimer").isActive());
        QVERIFY(windowPart<HtmlEditor>(*m_window).insertHtml("<p>Second words</p>"));
        windowPart<EditorHost>(*m_window).setTitleText("Second entry");
        // The save prompt is answered with second.qlf, and the title record is expected beside it
        // as second.ttl.
        prompter.expectSaveFile(folder() + "second.qlf");
        m_window->savedocument();
        QCOMPARE(DocumentRecord::read(folder() + "second.ttl").value("title", "?"),
                 QString("Second entry"));

        windowPart<QAction>(*m_window, "publishstandard").trigger();
        QCOMPARE(callsTo(*m_sandbox, "blogger.newPost"), 1);
        // After the new entry was published, the first document's record must still hold its own
        // title.
        QCOMPARE(DocumentRecord::read(folder() + "first.ttl").value("title", "?"),
                 QString("First entry"));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

private:
    // Holds blogs.json for the whole test object; members are destroyed window first, then
    // sandbox, then this folder.
    QTemporaryDir m_dir;
    std::unique_ptr<SandboxServer> m_sandbox;
    std::unique_ptr<QuietMainWindow> m_window;
};

QUILLORA_EDITOR_TEST_MAIN(TestTreeDocumentPublish)
#include "tst_tree_document_publish.moc"
