/*
 * Tests TBlogger::GetRecentPosts against a SandboxServer whose next answer can be scripted.
 * Retrieved posts pass through writer(), which stores each through the document store for one
 * account folder and records its id. The tests check several things: the request parameters, the
 * order of the returned list, the .qlf and .ttl files written, and lastRetrievedPostId. They also
 * check which bad posts are skipped one by one and which failures reach the caller rather than
 * giving an empty list. init wipes the folder and clears the last id, so each test starts from
 * nothing.
 */
#include "blogger_test_support.h"

#include "core/date_time_text.h"
#include "documents/document_folders.h"
#include "documents/retrieved_post_writer.h"
#include "protocol/last_retrieved_post_id.h"
#include "protocol/tblogger.h"
#include "support/sandbox_server.h"

#include <QDir>
#include <QtTest>

namespace {

const TBlog journal{"Sandbox Journal", "1", QString()};
const QString account = "Sandbox account";

// Builds one post struct whose userid is always "1"; a null argument leaves out that member, so a
// post can lack its date, content or postid.
QByteArray recentPost(const QByteArray& postid, const QByteArray& date,
                      const QByteArray& content = "<string>body</string>")
{
    QByteArray members = member("userid", "<string>1</string>");
    if (!date.isNull())
        members += member("dateCreated", date);
    if (!content.isNull())
        members += member("content", content);
    if (!postid.isNull())
        members += member("postid", postid);
    return structOf(members);
}

// Read back as 15 December 2026, 10:58, as everyUnusablePostIsSkippedAlone checks.
const QByteArray aDate = "<dateTime.iso8601>20261215T10:58:00</dateTime.iso8601>";

} // namespace

class TestRecentPosts : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_sandbox = std::make_unique<SandboxServer>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_blogger = std::make_unique<TBlogger>(m_sandbox->host(), m_sandbox->port(),
                                               m_sandbox->rpcPath(), ClientSettings());
        // The folder is made, removed with everything in it, and made again, so it exists and is
        // empty before each test.
        QVERIFY(makeDocumentFolder("Sandbox_account"));
        m_folder = documentFolder("Sandbox_account");
        QDir(m_folder).removeRecursively();
        QVERIFY(makeDocumentFolder("Sandbox_account"));
        m_written.clear();
        // Cleared so that each test's lastRetrievedPostId check sees only the id that test set.
        setLastRetrievedPostId(QString());
    }

    void cleanup()
    {
        m_blogger.reset();
        m_sandbox.reset();
    }

    void postsComeBackAndAreWrittenFirst()
    {
        // Published oldest first; the sandbox returns them newest first, followed by its own
        // welcome post dated 1 January 2025, 09:00.
        const QString first =
            m_blogger->NewPost(journal, "demo", "demo", "<title>Older</title><p>One</p>", true);
        const QString second =
            m_blogger->NewPost(journal, "demo", "demo", "<title>Newer</title><p>Two</p>", true);
        const TBlogPostList posts =
            m_blogger->GetRecentPosts(journal, "demo", "demo", 200, writer());
        // mid(1) skips the first parameter and compares the rest: blog id, user, password and the
        // count of 200.
        QCOMPARE(paramsOf(m_sandbox->receivedRequests().last().body).mid(1),
                 QStringList({"string:1", "string:demo", "string:demo", "int:200"}));

        QCOMPARE(posts.Count(), 3);
        QCOMPARE(posts.Items(0).postid, second);
        QCOMPARE(posts.Items(1).postid, first);
        QCOMPARE(posts.Items(0).userid, QString("1"));
        QCOMPARE(posts.Items(0).content, QString("<title>Newer</title><p>Two</p>"));
        QCOMPARE(posts.Items(2).dateCreated, QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        // The writer is called once per post, in the order of the returned list.
        QCOMPARE(m_written, QStringList({second, first, posts.Items(2).postid}));
        // The .qlf file holds the content followed by CRLF.
        QCOMPARE(readFile(second + ".qlf"), QString("<title>Newer</title><p>Two</p>\r\n"));
        // The .ttl record is CRLF-separated key=value lines; its retrievaldate is the post's
        // dateCreated as dateTimeText formats it.
        const QStringList record = readFile(posts.Items(2).postid + ".ttl").split("\r\n");
        for (const QString& line : QStringList{
                 "title=Welcome to the sandbox", "server=" + account, "blog=Sandbox Journal",
                 "location=remote", "retrievaldate=" + dateTimeText(posts.Items(2).dateCreated)})
            QVERIFY2(record.contains(line), qPrintable(line));
        // The last id is that of the last post in the list, here the oldest.
        QCOMPARE(lastRetrievedPostId(), posts.Items(2).postid);
    }

    void faultsAndOddAnswersGiveAnEmptyList_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("password");
        // A null answer scripts nothing, so the sandbox itself returns a fault for the wrong
        // password.
        QTest::newRow("fault") << QByteArray() << "wrong";
        QTest::newRow("empty answer") << QByteArray(" ") << "demo";
        QTest::newRow("html page") << QByteArray("<html>down</html>") << "demo";
        QTest::newRow("not an array") << methodResponse("<string>posts</string>") << "demo";
        QTest::newRow("malformed")
            << QByteArray("<?xml version=\"1.0\"?><methodResponse><params>") << "demo";
    }

    void faultsAndOddAnswersGiveAnEmptyList()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, password);
        if (!answer.isNull())
            QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(answer)));
        TBlogPostList posts;
        // Kind "none" means GetRecentPosts threw nothing; every row must still give an empty list
        // and write nothing.
        QCOMPARE(outcomeOf([&] {
                     posts = m_blogger->GetRecentPosts(journal, "demo", password, 100, writer());
                 }).kind,
                 QString("none"));
        QCOMPARE(posts.Count(), 0);
        QVERIFY(m_written.isEmpty());
        QVERIFY(QDir(m_folder).isEmpty());
    }

    void everyUnusablePostIsSkippedAlone()
    {
        // Several items are kept: an int postid becomes "7", a string date gets the current time,
        // a colon id is written under an escaped name, and "last" survives. Others are each
        // dropped alone: a missing date, "../escape", a non-struct, a boolean id, missing or int
        // content, and "unwritable", whose .qlf cannot be created.
        const QList<QByteArray> items = {
            recentPost("<int>7</int>", aDate),
            recentPost("<string>no-date</string>", QByteArray()),
            recentPost("<string>string-date</string>", "<string>yesterday</string>"),
            recentPost("<string>123:456</string>", aDate),
            recentPost("<string>../escape</string>", aDate),
            QByteArray("<string>not a post</string>"),
            recentPost("<boolean>1</boolean>", aDate),
            recentPost("<string>no-content</string>", aDate, QByteArray()),
            recentPost("<string>int-content</string>", aDate, "<int>5</int>"),
            recentPost("<string>unwritable</string>", aDate),
            recentPost("<string>last</string>", aDate),
        };
        // A directory where unwritable.qlf would go makes writing that post fail.
        QVERIFY(QDir(m_folder).mkpath("unwritable.qlf"));
        QVERIFY(m_sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(methodResponse(arrayOf(items)))));
        // The post with a string date must get a date between this moment, one second back, and
        // the check below.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

        const TBlogPostList posts =
            m_blogger->GetRecentPosts(journal, "demo", "demo", 100, writer());
        QStringList ids;
        for (const TBlogPost& post : posts)
            ids << post.postid;
        QCOMPARE(ids, QStringList({"7", "string-date", "123:456", "last"}));
        QVERIFY(posts.Items(1).dateCreated >= before &&
                posts.Items(1).dateCreated <= QDateTime::currentDateTime());
        QCOMPARE(posts.Items(0).dateCreated, QDateTime(QDate(2026, 12, 15), QTime(10, 58)));
        // The colon in "123:456" is written as "_$_" in both file names.
        QVERIFY(QFile::exists(m_folder + "123_$_456.ttl"));
        QVERIFY(QFile::exists(m_folder + "123_$_456.qlf"));
        QVERIFY(!QFile::exists(m_folder + "no-date.ttl"));
        // The "../escape" post wrote nothing, not even one level up in postsRoot.
        QVERIFY(!QFile::exists(postsRoot() + "escape.ttl"));
        QCOMPARE(lastRetrievedPostId(), QString("last"));
    }

    // Post c is dropped for its missing date, yet the last id is c: the id is recorded before the
    // post is checked.
    void lastIdIsSetBeforeThePostCanFail()
    {
        const QList<QByteArray> items = {recentPost("<string>a</string>", aDate),
                                         recentPost("<string>b</string>", aDate),
                                         recentPost("<string>c</string>", QByteArray())};
        QVERIFY(m_sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(methodResponse(arrayOf(items)))));
        QCOMPARE(m_blogger->GetRecentPosts(journal, "demo", "demo", 100, writer()).Count(), 2);
        QCOMPARE(lastRetrievedPostId(), QString("c"));
    }

    void failuresOutsideThePostsReachTheCaller_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("messageStart");
        // A postid that cannot be turned into an integer is not skipped like the others but throws
        // a general error.
        QTest::newRow("unconvertible number")
            << methodResponse(arrayOf({recentPost("<int>seven</int>", aDate)})) << 200
            << "'seven' is not a valid integer value";
        QTest::newRow("HTTP 500") << QByteArray("oops") << 500
                                  << "The server answered with HTTP status 500";
    }

    void failuresOutsideThePostsReachTheCaller()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, messageStart);
        QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(answer, status)));
        const CallOutcome outcome =
            outcomeOf([&] { m_blogger->GetRecentPosts(journal, "demo", "demo", 100, writer()); });
        QCOMPARE(outcome.kind, QString("general"));
        QVERIFY2(outcome.message.startsWith(messageStart), qPrintable(outcome.message));
        // Failures that reach the caller come before any post is written.
        QVERIFY(m_written.isEmpty());
    }

private:
    // The document store's writer for the account's folder, noting each post it wrote.
    RetrievedPostWriter writer()
    {
        // The store is captured by value; a post's id is noted only after store returns, so a post
        // whose store throws is not noted.
        return [this, store = retrievedPostWriter(m_folder, account)](const RetrievedPost& post) {
            store(post);
            m_written << post.postId;
        };
    }

    QString readFile(const QString& fileName) const
    {
        // Applies the same ":" to "_$_" replacement the store uses, so ids with colons find their
        // files.
        QFile file(m_folder + QString(fileName).replace(":", "_$_"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<SandboxServer> m_sandbox;
    std::unique_ptr<TBlogger> m_blogger;
    QString m_folder;
    QStringList m_written;
};

QTEST_GUILESS_MAIN(TestRecentPosts)
#include "tst_recent_posts.moc"
