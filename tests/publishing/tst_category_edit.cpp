/*
 * Runs a round trip against the sandbox XML-RPC server for a post whose stored content carries a
 * title line and two category tags. The post is fetched with GetRecentPosts into the account's
 * document folder, opened from the tree, edited and sent back with postEditedEntry. The test then
 * reads the blogger.editPost call the sandbox received and fetches the posts again, checking the
 * category tags came back although the editor's HTML never held them. DocumentSeams supplies the
 * commands, session, document and tree the document code works on.
 */
#include "documents/document_commands.h"
#include "documents/document_folders.h"
#include "documents/retrieved_post_writer.h"
#include "documents/document_seams.h"
#include "protocol/tblogger.h"
#include "publish_fixture.h"
#include "publishing/single_post.h"
#include "publishing/title_line.h"
#include "support/scripted_prompter.h"

#include <QtTest>

namespace {
// The stored content: title line and both category tags directly before the text; the expected
// edit below repeats these exact tags.
const QString Content = "<title>Hello world!</title><category>1</category><category>4</category>"
                        "Welcome to the blog.";

// A sandbox blog "7" of user "demo" whose one post keeps two categories in its content.
QString categorisedPostConfig(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("categories.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Content is spliced into a raw JSON string, so it must hold no double quote or backslash
        // to keep the file valid JSON.
        file.write(R"({"users": [{"username": "demo", "password": "demo"}],
                      "blogs": [{"blogid": "7", "blogName": "Only blog", "users": ["demo"],
                                 "posts": [{"author": "demo", "dateCreated": "20261215T10:58:00",
                                            "publish": true, "content": ")" +
                   Content.toUtf8() + R"("}]}]})");
    }
    return path;
}
} // namespace

class TestCategoryEdit : public QObject {
    Q_OBJECT
private slots:
    void init() { ScriptedPrompter::install(); }

    // Fetched, opened from the tree, edited and published again, the post
    // keeps its categories though the editor never showed them.
    void editSendsTheCategoriesBackUnchanged()
    {
        const QTemporaryDir dir;
        SandboxServer sandbox({categorisedPostConfig(dir), QString()});
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        DocumentSeams seams;
        seams.session.details.username = "demo";
        seams.session.details.password = "demo";
        // The folder name is derived from the account name as the host does it, and mkpath makes
        // the document folder exist before fetched posts are written into it.
        seams.session.details.folderName = accountFolderName(seams.session.accountName);
        const QString folder = documentFolder(seams.session.details.folderName);
        QVERIFY(QDir().mkpath(folder));
        TBlogger client(sandbox.host(), sandbox.port(), sandbox.rpcPath(), ClientSettings());
        const TBlog blog{"Only blog", "7", QString()};
        // retrievedPostWriter stores the fetched post in that folder; its post id then names the
        // file the tree opens.
        const TBlogPostList fetched = client.GetRecentPosts(
            blog, "demo", "demo", 10, retrievedPostWriter(folder, seams.session.accountName));
        QCOMPARE(fetched.Count(), 1);
        const QString postId = fetched.Items(0).postid;

        DocumentCommands commands(seams.commands, seams.session, seams.document, seams.tree);
        // Points the tree at the stored post's file and title so openfromtree reads that post.
        seams.focus(2, postId + ".qlf", "Hello world!", "remote");
        commands.openfromtree();
        // The opened HTML holds no category tag, so the categories have to be kept outside the
        // editor and put back when posting.
        QVERIFY(!seams.document.html.contains("category"));
        QCOMPARE(seams.document.title, QString("Hello world!"));

        seams.document.edit("<p>Welcome, edited.</p>");
        // withTitleLine only adds the title between the given tags; categories are not passed in,
        // so any in the sent text come from the document code.
        const TitledEntry titled = withTitleLine(seams.document.bodyContent(), seams.document.title,
                                                 "<title>", "</title>");
        const PublishContext context{seams.commands, seams.session, seams.document};
        postEditedEntry({client, context, [](const QString&) {}}, titled.entry);

        const QList<RpcCall> edits = callsOf(sandbox, "blogger.editPost");
        QCOMPARE(edits.size(), 1);
        // Expected text: title line, both category tags, then CR LF before the edited body.
        const QString sent =
            "<title>Hello world!</title><category>1</category><category>4</category>"
            "\r\n<p>Welcome, edited.</p>";
        // XML reading turns the line break into a bare line feed.
        const QString received = QString(sent).replace("\r\n", "\n");
        // On failure every sent value is printed, joined by " | ".
        QVERIFY2(edits[0].params.contains(received), qPrintable(edits[0].params.join(" | ")));
        QList<QString> contents;
        client.GetRecentPosts(blog, "demo", "demo", 10,
                              [&](const RetrievedPost& post) { contents << post.content; });
        // Fetching again shows the sandbox stored exactly the sent content as its only post.
        QCOMPARE(contents, QList<QString>({received}));
    }
};

QTEST_MAIN(TestCategoryEdit)
#include "tst_category_edit.moc"
