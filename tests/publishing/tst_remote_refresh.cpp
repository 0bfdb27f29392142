/*
 * Runs refreshremote against a sandbox account named Ann's blog. It checks what the refresh writes
 * into that account's document folder, the log and status of the progress window it shows, the
 * host commands it calls and the client it leaves in the session. init empties the posts and
 * drafts folders, clears the proxy setting and builds a fresh account and prompter before each
 * test. cleanup checks that every scripted box was used and deletes any progress window left over.
 * A successful refresh closes its window, while a failed blog list leaves it open until the user
 * closes it.
 */
#include "core/date_time_text.h"
#include "documents/document_folders.h"
#include "documents/sandbox_account.h"
#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "publishing/ql_progr.h"
#include "publishing/remote_refresh.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

namespace {
// The account whose folder is checked and whose name each record's server line must carry.
const QString Account = QStringLiteral("Ann's blog");

QString folder()
{
    return documentFolder(accountFolderName(Account));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file reads as <missing>, so a comparison fails showing that value instead of
    // matching an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

Tql_progress* progressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<Tql_progress*>(widget); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

// The log without its time stamps; every stamp must be a time of the day.
QStringList logTexts(const Tql_progress* progress)
{
    QStringList texts;
    for (const QString& line : progress->logText().split('\n')) {
        // Splits each line at its first ": " and keeps the rest along with the separator, e.g.
        // "8:05:12: Done" gives ": Done". A line with no separator, with a stamp unlike H:MM:SS,
        // or naming the zone turns the whole result into a single error entry, so the comparison
        // shows the bad line.
        const qsizetype text = line.indexOf(": ");
        static const QRegularExpression time("^\\d{1,2}:\\d\\d:\\d\\d");
        // Log times are local times without the zone's name.
        const QString zone = QDateTime::currentDateTime().timeZoneAbbreviation();
        if (text < 0 || !time.match(line.left(text)).hasMatch() || line.left(text).contains(zone))
            return {"no time stamp in: " + line};
        texts << line.mid(text);
    }
    return texts;
}

void deleteClosedWindows()
{
    // Closed progress windows are deleted later; running the deferred deletes removes them before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestRemoteRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxAccount> m_account;
    ScriptedPrompter* m_prompter = nullptr;

    RecordingCommands& commands() { return m_account->commands; }
    Session& session() { return m_account->session; }

    // The record lines the refresh writes for one post, but for the time of
    // retrieval, which is checked to lie within the run.
    void checkRefreshedRecord(const QString& id, const QByteArray& title, const QByteArray& blog,
                              const QDateTime& created, const QDateTime& before)
    {
        // A record is eight CRLF lines, and the empty text after the last newline makes nine
        // parts. The sixth part loses its \r and its first 14 characters. Its time must equal the
        // text of the start time or of the current time, the two ends of the run at the text's
        // resolution.
        const QList<QByteArray> lines = fileBytes(folder() + id + ".ttl").split('\n');
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.mid(0, 5),
                 QList<QByteArray>({"[fileinfo]\r", "title=" + title + "\r",
                                    "filename=" + id.toUtf8() + ".qlf\r",
                                    "server=" + Account.toUtf8() + "\r", "blog=" + blog + "\r"}));
        const QByteArray retrieved = lines[5].chopped(1).mid(14);
        QVERIFY2(retrieved == dateTimeText(before).toUtf8() ||
                     retrieved == dateTimeText(QDateTime::currentDateTime()).toUtf8(),
                 lines[5].constData());
        QCOMPARE(lines.mid(6),
                 QList<QByteArray>({"creationdate=" + dateTimeText(created).toUtf8() + "\r",
                                    "location=remote\r", ""}));
    }

private slots:
    void initTestCase()
    {
        // The test empties the document folders: never those of a real user.
        QVERIFY(qEnvironmentVariableIsSet("QUILLORA_HOME"));
    }

    void init()
    {
        QDir(postsRoot()).removeRecursively();
        QDir(draftsFolder()).removeRecursively();
        removeSetting("useproxy");
        m_prompter = &ScriptedPrompter::install();
        m_account = std::make_unique<SandboxAccount>();
        QVERIFY2(m_account->sandbox->isRunning(), qPrintable(m_account->sandbox->errorString()));
        session().accountName = Account;
    }

    void cleanup()
    {
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        m_account.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<Tql_progress*>(widget))
                delete widget;
    }

    void writesEveryPostOfEveryBlog()
    {
        QStringList logAtScan;
        QString statusAtScan;
        // Runs when the refresh asks the host to scan articles, and takes a snapshot of the
        // window's log and status at that moment.
        commands().onScan = [&] {
            Tql_progress* progress = progressWindow();
            QVERIFY(progress);
            logAtScan = logTexts(progress);
            statusAtScan = progress->status();
        };
        const QDateTime before = QDateTime::currentDateTime();
        refreshremote(commands(), session());

        // The host is first asked whether the account is ready, then asked to scan once.
        QCOMPARE(commands().calls, QStringList({"accountReady", "scanarticles"}));
        QCOMPARE(logAtScan, QStringList({": Logging on to server", ": Inspecting blogs on server",
                                         ": Retrieving data from Travel",
                                         ": Retrieving data from Food", ": Scanning files"}));
        QCOMPARE(statusAtScan, QString("Saving file #0"));
        QCOMPARE(m_account->methods(),
                 QStringList({"blogger.getUsersBlogs", "blogger.getRecentPosts",
                              "blogger.getRecentPosts"}));
        // The second request, the first getRecentPosts, asks for 200 posts.
        QVERIFY(m_account->sandbox->receivedRequests().at(1).body.contains("<int>200</int>"));

        const QStringList records = QDir(folder()).entryList({"*.ttl"}, QDir::Files, QDir::Name);
        QCOMPARE(records.size(), 4);
        QMap<QByteArray, QString> idByTitle;
        for (const QString& record : records) {
            const QByteArray text = fileBytes(folder() + record);
            const qsizetype start = text.indexOf("title=") + 6;
            // Keys each record by its title, the text between "title=" and the next \r, and stores
            // the file name without .ttl.
            idByTitle.insert(text.mid(start, text.indexOf('\r', start) - start), record.chopped(4));
        }
        QCOMPARE(idByTitle.keys(), QList<QByteArray>({"Bread", "LisbonTiles everywhere",
                                                      "PortoBridges over the river", "x"}));
        checkRefreshedRecord(idByTitle["PortoBridges over the river"],
                             "PortoBridges over the river", "Travel",
                             QDateTime(QDate(2024, 3, 3), QTime(8, 0)), before);
        checkRefreshedRecord(idByTitle["LisbonTiles everywhere"], "LisbonTiles everywhere",
                             "Travel", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), before);
        checkRefreshedRecord(idByTitle["x"], "x", "Travel",
                             QDateTime(QDate(2024, 3, 2), QTime(8, 0)), before);
        checkRefreshedRecord(idByTitle["Bread"], "Bread", "Food",
                             QDateTime(QDate(2024, 3, 4), QTime(8, 0)), before);
        QVERIFY(
            fileBytes(folder() + idByTitle["Bread"] + ".qlf").startsWith("<title>Bread</title>"));

        deleteClosedWindows();
        QCOMPARE(progressWindow(), nullptr);
        // A successful refresh leaves a client in the session.
        QVERIFY(session().hasClient());
    }

    void aBlogWhosePostsFailIsSkipped()
    {
        // An empty answer lets the blog list through, and the next request, the first blog's
        // posts, gets a 500. That blog is skipped, so only Food's post is stored and no error
        // sound is played.
        QVERIFY(m_account->sandbox->scriptNextAnswer({}));
        QVERIFY(m_account->sandbox->scriptNextAnswer(SandboxServer::Answer::withStatus(500)));
        refreshremote(commands(), session());
        const QStringList records = QDir(folder()).entryList({"*.ttl"}, QDir::Files);
        QCOMPARE(records.size(), 1);
        QVERIFY(fileBytes(folder() + records[0]).contains("\r\nblog=Food\r\n"));
        QCOMPARE(commands().count("scanarticles"), 1);
        QCOMPARE(commands().count("sound errorsound"), 0);
    }

    void nothingHappensWhenTheAccountIsNotReady()
    {
        // With the account not ready the refresh stops after asking: no request, no window and no
        // client.
        commands().ready = false;
        refreshremote(commands(), session());
        QCOMPARE(commands().calls, QStringList{"accountReady"});
        QCOMPARE(m_account->sandbox->receivedRequests().size(), 0);
        QCOMPARE(progressWindow(), nullptr);
        QVERIFY(!session().hasClient());
    }

    void aFailedBlogListStopsWithTheWindowOpen()
    {
        session().details.password = "wrong";
        m_prompter->expectMessage(QString(), Answer::Ok);
        refreshremote(commands(), session());
        QCOMPARE(m_prompter->asked().at(0).message.icon, MessageIcon::Error);
        QCOMPARE(commands().count("scanarticles"), 0);
        Tql_progress* progress = progressWindow();
        QVERIFY(progress);
        QCOMPARE(logTexts(progress),
                 QStringList({": Logging on to server", ": Inspecting blogs on server",
                              ": Failed: " + m_prompter->asked().at(0).message.text}));
        QCOMPARE(progress->status(), QString("Retrieval failed"));
        // The client exists even though the log-on failed.
        QVERIFY(session().hasClient());

        progress->findChild<QAbstractButton*>("closebutton")->click();
        deleteClosedWindows();
        QCOMPARE(progressWindow(), nullptr);
    }

    void theProxyIsLogged()
    {
        writeSetting("useproxy", "yes");
        writeSetting("p_server", "127.0.0.1");
        writeSetting("p_port", "1"); // nothing listens there
        m_prompter->expectMessage(QString(), Answer::Ok);
        refreshremote(commands(), session());
        QCOMPARE(
            logTexts(progressWindow()),
            QStringList({": Logging on to server", ": Using proxy", ": Inspecting blogs on server",
                         ": Failed: " + m_prompter->asked().at(0).message.text}));
        // The request never reaches the sandbox.
        QCOMPARE(m_account->sandbox->receivedRequests().size(), 0);
    }

    void closingTheWindowMidwayLetsTheRefreshFinish()
    {
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (Tql_progress* progress = progressWindow())
                progress->close();
        });
        // A zero timer fires on each event loop pass during the refresh and closes the window
        // whenever it is shown. All four records are still written and the scan still runs.
        closer.start(0);
        refreshremote(commands(), session());
        QCOMPARE(QDir(folder()).entryList({"*.ttl"}, QDir::Files).size(), 4);
        QCOMPARE(commands().count("scanarticles"), 1);
    }

    // "Travel" comes first with three posts: the window's events run while
    // they are handled one by one, not only once a blog is done, and the
    // window sees every post stored once the refresh ends.
    void eventsRunBetweenThePostsOfABlog()
    {
        QStringList statusSeen;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (Tql_progress* progress = progressWindow())
                statusSeen << progress->status();
        });
        // A zero timer records the status on each event loop pass, so a status from the middle of
        // the first blog shows that events ran between its posts.
        watcher.start(0);
        refreshremote(commands(), session());
        QVERIFY2(statusSeen.contains("Saving file #1"), qPrintable(statusSeen.join(", ")));
        QCOMPARE(QDir(folder()).entryList({"*.ttl"}, QDir::Files).size(), 4);
    }

    void postsStayWithTheAccountTheRefreshStartedFor()
    {
        // Renames the session's account on the first event loop pass of the refresh. The records
        // must still go to Ann's blog and name it, and no folder may appear for the new name.
        QTimer::singleShot(0, this, [this] { session().accountName = "Someone else"; });
        refreshremote(commands(), session());
        const QStringList records = QDir(folder()).entryList({"*.ttl"}, QDir::Files);
        QCOMPARE(records.size(), 4);
        for (const QString& record : records)
            QVERIFY(fileBytes(folder() + record).contains("\r\nserver=Ann's blog\r\n"));
        QVERIFY(!QDir(documentFolder(accountFolderName("Someone else"))).exists());
    }

    void theCurrentClientIsTheOneOfTheLastRefresh()
    {
        QVERIFY(!session().hasClient());
        // client() makes a client on its first call and returns the same one after that.
        TBlogger& made = session().client();
        QCOMPARE(&session().client(), &made);
        QVERIFY(made.DeletePost("1", "ann", "secret", true));

        refreshremote(commands(), session());
        TBlogger& refreshed = session().client();
        // A refresh replaces the session's client with a new one.
        QVERIFY(&refreshed != &made);
        QCOMPARE(&session().client(), &refreshed);

        Session fresh;
        fresh.details = session().details;
        // A port that is not a number makes client() throw GeneralError and leaves no client
        // behind.
        fresh.details.port = "eighty";
        QVERIFY_THROWS_EXCEPTION(GeneralError, fresh.client());
        QVERIFY(!fresh.hasClient());
    }

    void progressWindowLogsTimeStampedLines()
    {
        Tql_progress progress;
        // The title is a single space, and the window is not modal.
        QCOMPARE(progress.windowTitle(), QString(" "));
        QVERIFY(!progress.isModal());
        progress.log(": Done");
        progress.log(": Again");
        QCOMPARE(logTexts(&progress), QStringList({": Done", ": Again"}));
        progress.setStatus("Retrieving data");
        QCOMPARE(progress.status(), QString("Retrieving data"));
    }
};

QTEST_MAIN(TestRemoteRefresh)
#include "tst_remote_refresh.moc"
