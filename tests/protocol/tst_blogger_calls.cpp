/*
 * Exercises TBlogger against a SandboxServer, checking both the params that reach the server and
 * what the caller gets back. init starts a fresh server and blogger before each slot, and cleanup
 * drops them again. lastParams reads the latest request the server received, so each check of it
 * must follow the call it belongs to. Tests that need a particular answer script it with
 * scriptNextAnswer before making the call. outcomeOf reports a failure as a kind, blogger or
 * general, together with its message.
 */
#include "blogger_test_support.h"

#include "protocol/tblogger.h"
#include "support/sandbox_server.h"

#include <QtTest>

namespace {

// Application key sent as the first param when ClientSettings is left at its defaults, as
// usersBlogsWithTheKeyFirst expects.
const QString defaultKey = "8A4C0E92B7D1F36A5C08E4B29D7F1A63C5E0B84D";
// Its id, 1, is what NewPost sends as its second param.
const TBlog journal{"Sandbox Journal", "1", QString()};

using Call = std::function<void(TBlogger&)>;

// One call of every operation, as the demo user.
QList<std::pair<const char*, Call>> everyOperation(const QString& password)
{
    // Each lambda captures the password by copy so the list outlives the argument. The names
    // become the first part of the data row names.
    return {
        {"GetUsersBlogs", [password](TBlogger& b) { b.GetUsersBlogs("demo", password); }},
        {"NewPost",
         [password](TBlogger& b) { b.NewPost(journal, "demo", password, "<p>x</p>", true); }},
        {"EditPost",
         [password](TBlogger& b) { b.EditPost("1", "demo", password, "<p>x</p>", true); }},
        {"DeletePost", [password](TBlogger& b) { b.DeletePost("1", "demo", password, true); }},
        {"GetTemplate",
         [password](TBlogger& b) { b.GetTemplate(journal, "demo", password, MainTemplate); }},
        {"SetTemplate",
         [password](TBlogger& b) {
             b.SetTemplate(journal, "demo", password, "<html/>", MainTemplate);
         }},
    };
}

} // namespace

// Registers both types so they can serve as QTest data columns.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(CallOutcome)

class TestBloggerCalls : public QObject {
    Q_OBJECT
private slots:
    // A fresh sandbox for each test keeps scripted answers and recorded requests from carrying
    // over. A server that fails to start stops the test with its own error text.
    void init()
    {
        m_sandbox = std::make_unique<SandboxServer>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_blogger = bloggerWith(ClientSettings());
    }

    // Drops the blogger before the server it points at.
    void cleanup()
    {
        m_blogger.reset();
        m_sandbox.reset();
    }

    // Every params list starts with the application key, followed by user and password. A key set
    // in ClientSettings replaces the default.
    void usersBlogsWithTheKeyFirst()
    {
        const TBlogList blogs = m_blogger->GetUsersBlogs("demo", "demo");
        QCOMPARE(blogs.Count(), 2);
        QCOMPARE(blogs.Items(0).blogName, QString("Sandbox Journal"));
        QCOMPARE(blogs.Items(0).blogid, QString("1"));
        QCOMPARE(blogs.Items(0).url, m_sandbox->blogUrl("1").toString());
        QCOMPARE(blogs.Items(1).blogName, QString("Sandbox Notes"));
        QCOMPARE(lastParams(), QStringList({"string:" + defaultKey, "string:demo", "string:demo"}));

        ClientSettings settings;
        settings.applicationKey = "0123456789ABCDEF0123456789ABCDEF01234567";
        bloggerWith(settings)->GetUsersBlogs("demo", "demo");
        QCOMPARE(lastParams().first(), QString("string:0123456789ABCDEF0123456789ABCDEF01234567"));
    }

    // Creates, edits, lists and deletes a post in the sandbox's store, checking the params after
    // each step. The content is sent unchanged, and the publish flag goes out as boolean 1.
    void postLifecycle()
    {
        const QString content = "<title>Fresh</title><p>Tea &amp; cake, caf\u00e9</p>";
        const QString postId = m_blogger->NewPost(journal, "demo", "demo", content, true);
        // The sandbox answers with an integer id, as common servers do.
        QVERIFY2(postId.toInt() > 0, qPrintable(postId));
        QCOMPARE(lastParams(), QStringList({"string:" + defaultKey, "string:1", "string:demo",
                                            "string:demo", "string:" + content, "boolean:1"}));

        QVERIFY(
            m_blogger->EditPost(postId, "demo", "demo", "<title>Fresh</title><p>Edited</p>", true));
        QCOMPARE(lastParams().mid(1, 3),
                 QStringList({"string:" + postId, "string:demo", "string:demo"}));
        const TBlogPostList posts =
            m_blogger->GetRecentPosts(journal, "demo", "demo", 100, [](const RetrievedPost&) {});
        QCOMPARE(posts.Items(0).postid, postId);
        QVERIFY(posts.Items(0).content.contains("<p>Edited</p>"));

        QVERIFY(m_blogger->DeletePost(postId, "demo", "demo", true));
        QCOMPARE(lastParams(), QStringList({"string:" + defaultKey, "string:" + postId,
                                            "string:demo", "string:demo", "boolean:1"}));
        // Once the post is deleted, no listed post may carry its id.
        for (const TBlogPost& post :
             m_blogger->GetRecentPosts(journal, "demo", "demo", 100, [](const RetrievedPost&) {}))
            QVERIFY(post.postid != postId);
    }

    // Template kinds go out as the names archiveIndex and main after the four common params.
    void templates()
    {
        const QString archive =
            "<html><body><BloggerArchives><$BlogArchiveName$></BloggerArchives></body></html>";
        QVERIFY(m_blogger->SetTemplate(journal, "demo", "demo", archive, ArchiveIndexTemplate));
        QCOMPARE(lastParams().mid(4), QStringList({"string:" + archive, "string:archiveIndex"}));
        QCOMPARE(m_blogger->GetTemplate(journal, "demo", "demo", ArchiveIndexTemplate), archive);
        QCOMPARE(lastParams().mid(4), QStringList({"string:archiveIndex"}));
        QVERIFY(m_blogger->GetTemplate(journal, "demo", "demo", MainTemplate) != archive);
        QCOMPARE(lastParams().mid(4), QStringList({"string:main"}));

        // Another kind sends no kind at all, which this server refuses.
        QCOMPARE(outcomeOf([&] { m_blogger->GetTemplate(journal, "demo", "demo", 2); }).kind,
                 QString("blogger"));
        // Only key, blog id, user and password were sent, with no fifth param.
        QCOMPARE(lastParams().size(), 4);
    }

    // A wrong password yields the server's own fault. In the other rows the scripted body replaces
    // the answer, and both blank text and an HTML page raise the blogger kind with a fixed
    // message.
    void refusalsRaiseTheBloggerException_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        for (const auto& [name, call] : everyOperation("wrong")) {
            QTest::addRow("%s, fault", name)
                << call << QByteArray() << "Incorrect username or password.";
        }
        for (const auto& [name, call] : everyOperation("demo")) {
            QTest::addRow("%s, empty answer", name)
                << call << QByteArray("\r\n  \r\n")
                << "The xml-rpc server returned a empty response";
            QTest::addRow("%s, html page", name)
                << call << QByteArray("<html><body>Service Unavailable</body></html>")
                << "Invalid payload received from xml-rpc server";
        }
    }

    void refusalsRaiseTheBloggerException()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        // An empty answer column leaves the sandbox to answer normally.
        if (!answer.isEmpty())
            QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(answer)));
        QCOMPARE(outcomeOf([&] { call(*m_blogger); }), (CallOutcome{"blogger", message}));
    }

    // Scripts a well-formed answer of the wrong kind for an operation. The expected message names
    // the accessor that rejected it, which shows how each operation reads its result.
    void answersOfAnotherKind_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        const auto operations = everyOperation("demo");
        const auto row = [&](int operation, const char* value, const char* message) {
            QTest::addRow("%s, %s", operations[operation].first, value)
                << operations[operation].second << QByteArray(value) << QString(message);
        };
        row(0, "<string>blogs</string>", "TResult.GetErrorString - Item is not a error string");
        row(0, "<struct></struct>", "TResult.GetErrorString - Item is not a error string");
        row(1, "<boolean>1</boolean>", "TResult.GetString - Item is not a string type");
        row(2, "<string>1</string>", "TResult.GetBoolean - Item is not a boolean type");
        row(3, "<string>gone</string>", "Post Deleted");
        row(3, "<int>1</int>", "Post Deleted");
        row(4, "<int>1</int>", "TResult.GetString - Item is not a string type");
        row(5, "<string>ok</string>", "TResult.GetBoolean - Item is not a boolean type");
    }

    void answersOfAnotherKind()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        QVERIFY(
            m_sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(methodResponse(value))));
        // These failures come out as the general kind, not the blogger kind.
        QCOMPARE(outcomeOf([&] { call(*m_blogger); }), (CallOutcome{"general", message}));
    }

    // A template string loses two levels of entity references. A post id given as a string is
    // returned as written, without having to be an integer.
    void stringAnswersPassTheEntityDecoder()
    {
        QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(
            methodResponse("<string>&amp;lt;b&amp;gt;</string>"))));
        QCOMPARE(m_blogger->GetTemplate(journal, "demo", "demo", MainTemplate), QString("<b>"));
        QVERIFY(m_sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(methodResponse("<string>abc:17</string>"))));
        QCOMPARE(m_blogger->NewPost(journal, "demo", "demo", "x", true), QString("abc:17"));
    }

    // The first item of the scripted list is always valid, so each row shows that one bad item
    // fails the whole call. An empty url counts as a missing key, and the blogid is checked with
    // IsInteger, which throws when the key is missing.
    void blogListMembers_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<CallOutcome>("outcome");
        const QByteArray name = member("blogName", "<string>N</string>");
        const QByteArray url = member("url", "<string>http://x/</string>");
        QTest::newRow("empty url")
            << structOf(member("blogid", "<string>1</string>") + name +
                        member("url", "<string></string>"))
            << CallOutcome{"general", "TStruct.GetString(url) - key not found"};
        QTest::newRow("no blogid")
            << structOf(name + url)
            << CallOutcome{"general", "TStruct.IsInteger(blogid) - key not found"};
        QTest::newRow("name of another kind")
            << structOf(member("blogid", "<string>1</string>") + url +
                        member("blogName", "<int>5</int>"))
            << CallOutcome{"general", "TStruct.GetString(blogName) - Item is not a string"};
        QTest::newRow("item not a struct") << QByteArray("<string>blog</string>")
                                           << CallOutcome{"general", "item is not a struct"};
    }

    void blogListMembers()
    {
        QFETCH(QByteArray, item);
        QFETCH(CallOutcome, outcome);
        const QByteArray good =
            structOf(member("blogid", "<string>9</string>") + member("url", "<string>u</string>") +
                     member("blogName", "<string>Fine</string>"));
        QVERIFY(m_sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(methodResponse(arrayOf({good, item})))));
        QCOMPARE(outcomeOf([&] { m_blogger->GetUsersBlogs("demo", "demo"); }), outcome);
    }

    // An integer blogid becomes its decimal text, and that text goes back out as a string param.
    // NewPost is expected to be refused; only the id it sends is checked.
    void integerBlogIdIsItsDecimalText()
    {
        const QByteArray blog = structOf(member("blogid", "<int>42</int>") +
                                         member("url", "<string>http://x/</string>") +
                                         member("blogName", "<string>Answer</string>"));
        QVERIFY(m_sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(methodResponse(arrayOf({blog})))));
        const TBlogList blogs = m_blogger->GetUsersBlogs("demo", "demo");
        QCOMPARE(blogs.Items(0).blogid, QString("42"));
        QCOMPARE(
            outcomeOf([&] { m_blogger->NewPost(blogs.Items(0), "demo", "demo", "x", true); }).kind,
            QString("blogger"));
        QCOMPARE(lastParams().at(1), QString("string:42"));
    }

    // HTTP failures keep the general kind and the transport's own message. Each message is matched
    // by its start only, because a port or other detail follows it. The time-out row uses only the
    // first operation.
    void httpFailuresReachTheCallerUnchanged_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("messageStart");
        for (const auto& [name, call] : everyOperation("demo")) {
            QTest::addRow("%s, HTTP 500", name) << call << "status"
                                                << "The server answered with HTTP status 500";
            QTest::addRow("%s, connection refused", name) << call << "stopped"
                                                          << "Could not connect to 127.0.0.1:";
        }
        QTest::addRow("time-out") << everyOperation("demo").first().second << "delay"
                                  << "The server 127.0.0.1:";
    }

    // The delay case rebuilds the blogger with a one-second total timeout and scripts a 2500 ms
    // delay, so the call must give up first. stop shuts the server down, so the connection is
    // refused.
    void httpFailuresReachTheCallerUnchanged()
    {
        QFETCH(Call, call);
        QFETCH(QString, failure);
        QFETCH(QString, messageStart);
        if (failure == "status") {
            QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::withStatus(500)));
        } else if (failure == "delay") {
            ClientSettings settings;
            settings.totalTimeoutSeconds = 1;
            m_blogger = bloggerWith(settings);
            QVERIFY(m_sandbox->scriptNextAnswer(SandboxServer::Answer::delayedBy(2500)));
        } else {
            m_sandbox->stop();
        }
        const CallOutcome outcome = outcomeOf([&] { call(*m_blogger); });
        QCOMPARE(outcome.kind, QString("general"));
        QVERIFY2(outcome.message.startsWith(messageStart), qPrintable(outcome.message));
    }

private:
    // Builds a blogger aimed at the sandbox's host, port and RPC path with the given settings.
    std::unique_ptr<TBlogger> bloggerWith(const ClientSettings& settings) const
    {
        return std::make_unique<TBlogger>(m_sandbox->host(), m_sandbox->port(),
                                          m_sandbox->rpcPath(), settings);
    }

    // Params of the latest request the sandbox received, as type:text strings such as string:demo.
    // Empty when no request has arrived.
    QStringList lastParams()
    {
        const QList<SandboxServer::Request> requests = m_sandbox->receivedRequests();
        return requests.isEmpty() ? QStringList() : paramsOf(requests.last().body);
    }

    std::unique_ptr<SandboxServer> m_sandbox;
    std::unique_ptr<TBlogger> m_blogger;
};

QTEST_GUILESS_MAIN(TestBloggerCalls)
#include "tst_blogger_calls.moc"
