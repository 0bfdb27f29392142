/*
 * Tests how a post's run of category tags, kept next to its title, is found, removed and put back,
 * and that the user never sees it. categoryRun, withoutCategoryRun and withCategoryRun are checked
 * as a round trip. Posts from a recorded getRecentPosts answer, served by a sandbox, are written
 * and scanned to check tree titles. Opening from the tree or by name must show the content without
 * the run while the body file keeps it, and saving must put the run back. init installs
 * ScriptedPrompter, empties the posts root and recreates the "My_blog" folder for each test.
 */
#include "document_fixture.h"
#include "document_seams.h"
#include "documents/document_commands.h"
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "documents/ql_openfiles.h"
#include "documents/post_categories.h"
#include "documents/ql_global.h"
#include "documents/tree_scan.h"
#include "protocol/tblogger.h"
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include <QTreeWidget>
#include <QtTest>

namespace {
// The contents of the posts of a real server's getRecentPosts answer, newest first.
QList<RetrievedPost> fixturePosts()
{
    // The fixture path is built from the source directory macro, so the test does not depend on
    // its working directory.
    QFile file(QUILLORA_SOURCE_DIR "/tests/fixtures/wordpress-answers/getRecentPosts-3.xml");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    SandboxServer sandbox;
    // The sandbox sends the fixture file as its next answer in place of its own.
    if (!sandbox.isRunning() ||
        !sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(file.readAll())))
        qFatal("sandbox: %s", qPrintable(sandbox.errorString()));
    QList<RetrievedPost> posts;
    TBlogger client(sandbox.host(), sandbox.port(), sandbox.rpcPath(), ClientSettings());
    // Each post arrives through the callback. The three the test expects are collected in the
    // order delivered.
    client.GetRecentPosts(TBlog{"Blog", "1", QString()}, "demo", "demo", 3,
                          [&](const RetrievedPost& post) { posts << post; });
    return posts;
}

QStringList treeTitles(const QString& folder)
{
    QStringList titles;
    // Uses the same scan and grouping as the tree, with a no-op progress callback, for the account
    // "My blog".
    const ArticleListing listing = groupArticles(readScannedRecords(folder, [] {}), "My blog");
    for (const TreeBlogGroup& group : listing.blogs) {
        for (const TreeDocument& document : group.documents)
            titles << document.record.title;
    }
    // The folder listing has no fixed order.
    titles.sort();
    return titles;
}

// A stored post whose category run follows its title.
const QString SecondPost = "<title>Second post</title><category>1</category>Draft body";
} // namespace

class TestCategories : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ScriptedPrompter::install();
        QDir(postsRoot()).removeRecursively();
        m_folder = documentFolder("My_blog");
        QDir().mkpath(m_folder);
    }

    void runIsFoundWhereServersKeepIt_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("without");
        QTest::newRow("after the title") << SecondPost << "<category>1</category>"
                                         << "<title>Second post</title>Draft body";
        // Tags in any case, with blanks and CRLF between them, form one run. The leading CRLF
        // belongs to the run and leaves with it.
        QTest::newRow("several, with blanks")
            << "<title>T</title>\r\n<category>1</category> <CATEGORY>News</CATEGORY><p>x</p>"
            << "\r\n<category>1</category> <CATEGORY>News</CATEGORY>"
            << "<title>T</title><p>x</p>";
        QTest::newRow("without a title") << "<category>2</category>Text"
                                         << "<category>2</category>"
                                         << "Text";
        // The run is also found at the start of an editor's HTML body.
        QTest::newRow("at the start of the editor's body")
            << "<html><head><title>T</title></head><body><category>1</category>Text</body></html>"
            << "<category>1</category>"
            << "<html><head><title>T</title></head><body>Text</body></html>";
        // A category tag inside a paragraph is not a run and stays in the text.
        QTest::newRow("inside the text is text") << "<title>T</title><p><category>1</category></p>"
                                                 << ""
                                                 << "<title>T</title><p><category>1</category></p>";
        QTest::newRow("none") << "<title>T</title>Text"
                              << ""
                              << "<title>T</title>Text";
    }

    void runIsFoundWhereServersKeepIt()
    {
        QFETCH(QString, content);
        QFETCH(QString, run);
        QFETCH(QString, without);
        QCOMPARE(categoryRun(content), run);
        QCOMPARE(withoutCategoryRun(content), without);
        // Putting the run back into the stripped content must give back the original exactly.
        QCOMPARE(withCategoryRun(without, run), content);
    }

    // Both writers of fetched posts give titles without the category.
    void treeTitlesOfTheFixturePosts()
    {
        const QList<RetrievedPost> posts = fixturePosts();
        QCOMPARE(posts.size(), 3);
        for (const RetrievedPost& post : posts) {
            const PostCopy copy{"My blog", "Blog", post.postId, post.content, post.date};
            QVERIFY(writeRefreshedPost(m_folder, copy));
        }
        // Tree titles join the title and body text, as "Second post" + "Draft body", with no
        // category text in them.
        QCOMPARE(treeTitles(m_folder),
                 QStringList({"Café ünïcodeCafé ünïcode body", "First postOne &amp; only.",
                              "Second postDraft body"}));
        QCOMPARE(contenttitle(posts[1].content), QString("Second post"));
        QCOMPARE(snippettitle(posts[1].content), QString("Second postDraft body"));
        // Without a title, contenttitle falls back to the text after the run.
        QCOMPARE(contenttitle("<category>1</category>Untitled words"), QString("Untitled words"));
    }

    void editorAndTitleBoxLeaveTheCategoryOut_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::newRow("from the tree") << true;
        QTest::newRow("from the open files dialog") << false;
    }

    void editorAndTitleBoxLeaveTheCategoryOut()
    {
        QFETCH(bool, fromTree);
        DocumentSeams seams;
        DocumentCommands commands(seams.commands, seams.session, seams.document, seams.tree);
        writeStoredDocument(m_folder, "5",
                            {{"title", "Second postDraft body"},
                             {"filename", "5.qlf"},
                             {"server", "My blog"},
                             {"blog", "Blog"},
                             {"location", "remote"}},
                            SecondPost);
        // Gives the first document-level node a record of body file "5.qlf", as the tree would
        // after a scan.
        seams.focus(2, "5.qlf", "Second postDraft body", "remote");
        if (fromTree)
            commands.openfromtree();
        else
            commands.openChosen("5.qlf", "Second postDraft body");

        // The editor gets the content without the run, ending in CRLF.
        QCOMPARE(seams.document.html, QString("<title>Second post</title>Draft body\r\n"));
        // The title box shows only the title.
        QCOMPARE(seams.document.title, QString("Second post"));
        // The body file keeps the category.
        QCOMPARE(readAllOf(m_folder + "5.qlf"), bodyText(SecondPost));
    }

    void savingLocallyKeepsTheCategoryWithTheDocument()
    {
        DocumentSeams seams;
        DocumentCommands commands(seams.commands, seams.session, seams.document, seams.tree);
        writeStoredDocument(m_folder, "5",
                            {{"title", "Second post"},
                             {"filename", "5.qlf"},
                             {"server", "My blog"},
                             {"blog", "Blog"},
                             {"location", "remote"}},
                            SecondPost);
        seams.focus(2, "5.qlf", "Second post", "remote");
        commands.openfromtree();
        seams.document.edit("<p>Draft body, edited</p>");
        QVERIFY(commands.savedocument());

        // Saving writes the stored run back in front of the edited HTML.
        QCOMPARE(readAllOf(m_folder + "5.qlf"),
                 bodyText("<category>1</category><p>Draft body, edited</p>"));
        // Opened again, the editor still does not show it.
        seams.focus(2, "5.qlf", "Second post", "local");
        commands.openfromtree();
        // Reopened, the editor again shows the edited text without the run.
        QCOMPARE(seams.document.html, QString("<p>Draft body, edited</p>\r\n"));
    }

    void openFilesPreviewLeavesTheCategoryOut()
    {
        writeStoredDocument(m_folder, "5", {{"title", "Second post"}, {"server", "My blog"}},
                            SecondPost);
        // The dialog lists "My blog"'s records in the test folder. Clicking an item writes a
        // preview file beside the body.
        Tfrm_openfile dialog("My blog", m_folder);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("ListView1");
        QCOMPARE(list->topLevelItemCount(), 1);
        emit list->itemClicked(list->topLevelItem(0), 0);
        // The preview file holds the content without the run. The body file is unchanged.
        QCOMPARE(readAllOf(m_folder + "5.htm"), bodyText("<title>Second post</title>Draft body"));
        QCOMPARE(readAllOf(m_folder + "5.qlf"), bodyText(SecondPost));
    }

private:
    QString m_folder;
};

int main(int argc, char* argv[])
{
    // The open files dialog's preview is a web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestCategories test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_categories.moc"
