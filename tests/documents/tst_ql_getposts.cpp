/*
 * Drives the retrieve-posts dialog against a sandbox blog server and checks listing, ticking,
 * deleting, downloading drafts, error reporting and the command that opens the dialog. Each test
 * starts from init, which empties the post store and the drafts folder, installs a scripted
 * prompter and starts a fresh sandbox account whose recorded commands and session the dialog is
 * built on. Tests script server answers or prompter replies before the action that triggers them,
 * then inspect the dialog's widgets by object name, the requests the sandbox received and the
 * files written. cleanup first checks that every expected prompt was used, then destroys the
 * dialog before the account.
 */
#include "core/date_time_text.h"
#include "documents/document_folders.h"
#include "documents/ql_getposts.h"
#include "documents/retrieve_posts_command.h"
#include "sandbox_account.h"
#include "support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete these posts?");

// An unreadable file yields a visible marker instead of empty bytes, so comparisons and startsWith
// checks fail with telling output.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Builds an XML-RPC fault response with code 404 and the given message, used to make one scripted
// server call fail.
QByteArray fault(const QByteArray& text)
{
    return "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
           "<member><name>faultCode</name><value><int>404</int></value></member>"
           "<member><name>faultString</name><value><string>" +
           text + "</string></value></member></struct></value></fault></methodResponse>";
}

// Gathers one column's text from every top-level row, top to bottom, so whole columns can be
// compared at once.
QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

void tick(QTreeWidget* list, int row)
{
    list->topLevelItem(row)->setCheckState(Tfrm_getposts::SnippetColumn, Qt::Checked);
}
} // namespace

class TestRetrievePostsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxAccount> m_account;
    std::unique_ptr<Tfrm_getposts> m_dialog;
    // Points at the prompter returned by install, refreshed in every init; the test does not
    // delete it.
    ScriptedPrompter* m_prompter = nullptr;

    // These widgets are found by their object names, so the names here must match those the dialog
    // gives its widgets.
    QListWidget* blogs() { return m_dialog->findChild<QListWidget*>("ListBox1"); }
    QTreeWidget* posts() { return m_dialog->findChild<QTreeWidget*>("ListView1"); }
    QString status() { return m_dialog->findChild<QLabel*>("status")->text(); }
    QAbstractButton* button(const char* name)
    {
        return m_dialog->findChild<QAbstractButton*>(name);
    }
    RecordingCommands& commands() { return m_account->commands; }
    Session& session() { return m_account->session; }

    // Shows the dialog and waits until its timer has listed the blogs and
    // the posts of the first one.
    void openDialog(int expectedBlogs = 2)
    {
        // QTRY_COMPARE spins the event loop until the dialog's timer has filled the lists; the
        // default of 2 matches the sandbox's two blogs, and with 0 the wait for the finished
        // status is skipped.
        m_dialog = std::make_unique<Tfrm_getposts>(commands(), session());
        m_dialog->show();
        QTRY_COMPARE(blogs()->count(), expectedBlogs);
        if (expectedBlogs > 0)
            QTRY_COMPARE(status(), QString("Retrieval of messages finished.."));
    }

private slots:
    void initTestCase()
    {
        // The test empties the document folders: never those of a real user.
        QVERIFY(qEnvironmentVariableIsSet("QUILLORA_HOME"));
    }

    void init()
    {
        // The folders are wiped before the account is created so that files from earlier tests
        // cannot satisfy the existence checks.
        QDir(postsRoot()).removeRecursively();
        QDir(draftsFolder()).removeRecursively();
        m_prompter = &ScriptedPrompter::install();
        m_account = std::make_unique<SandboxAccount>();
        QVERIFY2(m_account->sandbox->isRunning(), qPrintable(m_account->sandbox->errorString()));
        // The space in this name becomes an underscore in the document folder name, Ann's_blog,
        // while the draft record keeps it as written.
        session().accountName = "Ann's blog";
    }

    void cleanup()
    {
        // Prompter expectations are checked before teardown, and the dialog goes before the
        // account it was built with.
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        m_dialog.reset();
        m_account.reset();
    }

    void listsBlogsAndThePostsOfTheChosenOne()
    {
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Retrieve previous posts"));
        QCOMPARE(blogs()->item(0)->text(), QString("Travel"));
        QCOMPARE(blogs()->item(1)->text(), QString("Food"));
        QCOMPARE(blogs()->currentRow(), 0);
        QCOMPARE(session().config.activeServerName, m_account->sandbox->blogUrl("7").toString());

        // The snippet joins title and body without a gap, and a post without a title shows No
        // title found; dates follow, newest first, in the system locale's short format.
        QCOMPARE(column(posts(), Tfrm_getposts::SnippetColumn),
                 QStringList(
                     {"PortoBridges over the river", "No title found", "LisbonTiles everywhere"}));
        const QLocale locale = QLocale::system();
        QCOMPARE(column(posts(), Tfrm_getposts::DateColumn),
                 QStringList({locale.toString(QDate(2024, 3, 3), QLocale::ShortFormat),
                              locale.toString(QDate(2024, 3, 2), QLocale::ShortFormat),
                              locale.toString(QDate(2024, 3, 1), QLocale::ShortFormat)}));
        const QStringList ids = column(posts(), Tfrm_getposts::IdColumn);
        QCOMPARE(ids.size(), 3);
        QCOMPARE(posts()->currentItem(), posts()->topLevelItem(0));
        // The first row is current but left unticked.
        QCOMPARE(posts()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        // The recent-posts call put a copy of every listed post in the store.
        for (const QString& id : ids)
            QVERIFY(QFile::exists(documentFolder("Ann's_blog") + id + ".ttl"));
        // Listing makes exactly two server calls, one for the blogs and one for the recent posts
        // of the first blog.
        QCOMPARE(m_account->methods(),
                 QStringList({"blogger.getUsersBlogs", "blogger.getRecentPosts"}));

        // Changing the blog reloads the posts at once, with no waiting, and switches the active
        // server to the second blog's address.
        blogs()->setCurrentRow(1);
        QCOMPARE(column(posts(), Tfrm_getposts::SnippetColumn), QStringList({"Bread"}));
        QCOMPARE(session().config.activeServerName, m_account->sandbox->blogUrl("8").toString());
        QCOMPARE(commands().count("sound errorsound"), 0);
    }

    void tickBoxesAllOrNone()
    {
        openDialog();
        // SpeedButton1 ticks every row and SpeedButton2 clears every tick.
        button("SpeedButton1")->click();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(posts()->topLevelItem(i)->checkState(0), Qt::Checked);
        button("SpeedButton2")->click();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(posts()->topLevelItem(i)->checkState(0), Qt::Unchecked);
    }

    void deletesTickedPostsLastToFirstAndKeepsAFailedOne()
    {
        openDialog();
        const QStringList ids = column(posts(), Tfrm_getposts::IdColumn);
        tick(posts(), 0);
        tick(posts(), 2);
        // Earlier requests are dropped so that only the deletion calls are counted.
        m_account->sandbox->clearReceivedRequests();
        // The last row goes first; its deletion fails.
        QVERIFY(m_account->sandbox->scriptNextAnswer(
            SandboxServer::Answer::replacing(fault("Post not found"))));
        m_prompter->expectMessage(DeleteQuestion, Answer::Yes);
        button("SpeedButton4")->click();

        const QList<SandboxServer::Request> requests = m_account->sandbox->receivedRequests();
        QCOMPARE(requests.size(), 2);
        // Deletions go from the last ticked row to the first: row 2, whose deletion fails, is sent
        // before row 0.
        QVERIFY(requests[0].body.contains("<string>" + ids[2].toUtf8() + "</string>"));
        QVERIFY(requests[1].body.contains("<string>" + ids[0].toUtf8() + "</string>"));
        // The deleted row disappears, while the failed one stays in the list and stays ticked, now
        // at index 1; the failure plays one error sound and clears the status.
        QCOMPARE(column(posts(), Tfrm_getposts::IdColumn), QStringList({ids[1], ids[2]}));
        QCOMPARE(posts()->topLevelItem(1)->checkState(0), Qt::Checked);
        QCOMPARE(commands().count("sound errorsound"), 1);
        QCOMPARE(status(), QString());

        // The row left behind still carries its own post.
        button("SpeedButton3")->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(fileBytes(draftsFolder() + ids[2] + ".qlf").startsWith("<title>Lisbon</title>"));
        QVERIFY(!QFile::exists(draftsFolder() + ids[0] + ".ttl"));
        QVERIFY(!QFile::exists(draftsFolder() + ids[1] + ".ttl"));
    }

    // Both a No and a closed box must leave every post in place.
    void deletesOnlyOnYes_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("No") << Answer::No;
        QTest::newRow("box closed") << Answer::Closed;
    }

    void deletesOnlyOnYes()
    {
        QFETCH(Answer, answer);
        openDialog();
        tick(posts(), 0);
        m_account->sandbox->clearReceivedRequests();
        m_prompter->expectMessage(DeleteQuestion, answer);
        // The Delete key asks the same question as the delete button.
        QTest::keyClick(posts(), Qt::Key_Delete);
        QCOMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(m_account->sandbox->receivedRequests().size(), 0);
        QCOMPARE(posts()->topLevelItemCount(), 3);
    }

    void downloadSelectedWritesDrafts()
    {
        openDialog();
        const QStringList ids = column(posts(), Tfrm_getposts::IdColumn);
        // The full content of each post is kept in the row's user-role data.
        const QString content = posts()->topLevelItem(1)->data(0, Qt::UserRole).toString();
        tick(posts(), 1);
        tick(posts(), 2);
        const QDateTime before = QDateTime::currentDateTime();
        button("SpeedButton3")->click();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());

        const QByteArray record = fileBytes(draftsFolder() + ids[1] + ".ttl");
        // Every line ends with CR LF, so splitting on LF leaves a CR on each piece plus one empty
        // piece after the last line, eight pieces in all.
        const QList<QByteArray> lines = record.split('\n');
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.mid(0, 4), QList<QByteArray>({"[fileinfo]\r", "title=No title found\r",
                                                     "filename=" + ids[1].toUtf8() + ".qlf\r",
                                                     "server=Ann's blog\r"}));
        // Either clock reading is accepted because the time may change while the click is handled.
        QVERIFY2(lines[4] == "retrievaldate=" + dateTimeText(before).toUtf8() + "\r" ||
                     lines[4] == "retrievaldate=" + dateTimeText(after).toUtf8() + "\r",
                 lines[4].constData());
        QCOMPARE(lines.mid(5), QList<QByteArray>({"blog=Travel\r", "location=remote\r", ""}));
        QCOMPARE(fileBytes(draftsFolder() + ids[1] + ".qlf"), content.toUtf8() + "\r\n");
        // The title in the record is the snippet text, not the title element.
        QVERIFY(fileBytes(draftsFolder() + ids[2] + ".ttl")
                    .contains("\r\ntitle=LisbonTiles everywhere\r\n"));
        // Row 0 was not ticked, so it gets no draft.
        QVERIFY(!QFile::exists(draftsFolder() + ids[0] + ".ttl"));
    }

    void downloadWithoutTicksWritesNothing()
    {
        openDialog();
        button("SpeedButton3")->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(QDir(draftsFolder()).isEmpty());
    }

    void aDraftThatCannotBeWrittenKeepsTheDialogOpen()
    {
        openDialog();
        // chopped drops the trailing separator, so the file takes the drafts folder's own path and
        // no draft can be written there.
        QFile blocker(draftsFolder().chopped(1));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
        blocker.close();
        tick(posts(), 0);
        // An empty text is passed here because these tests check only that the message is an
        // error.
        m_prompter->expectMessage(QString(), Answer::Ok);
        button("SpeedButton3")->click();
        QCOMPARE(m_prompter->asked().at(0).message.icon, MessageIcon::Error);
        QVERIFY(m_dialog->isVisible());
    }

    void aFailedPostListPlaysTheErrorSound()
    {
        // The first scripted answer leaves the blog list as the sandbox gives it, and the second
        // makes the post list fail with HTTP status 500.
        QVERIFY(m_account->sandbox->scriptNextAnswer({})); // getUsersBlogs as it is
        QVERIFY(m_account->sandbox->scriptNextAnswer(SandboxServer::Answer::withStatus(500)));
        openDialog();
        QCOMPARE(posts()->topLevelItemCount(), 0);
        QCOMPARE(commands().count("sound errorsound"), 1);
    }

    void postIdsWithColons()
    {
        QVERIFY(m_account->sandbox->scriptNextAnswer({}));
        QVERIFY(m_account->sandbox->scriptNextAnswer(SandboxServer::Answer::replacing(
            "<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data>"
            "<value><struct>"
            "<member><name>userid</name><value><string>1</string></value></member>"
            "<member><name>dateCreated</name><value><dateTime.iso8601>20240301T08:00:00"
            "</dateTime.iso8601></value></member>"
            "<member><name>content</name><value><string>Colon post</string></value></member>"
            "<member><name>postid</name><value><string>123:456</string></value></member>"
            "</struct></value></data></array></value></param></params></methodResponse>")));
        openDialog();
        QCOMPARE(column(posts(), Tfrm_getposts::IdColumn), QStringList{"123:456"});
        // The displayed id keeps its colon, while the store file uses the storage name, 123_$_456,
        // as in the storage id tests.
        QVERIFY(QFile::exists(documentFolder("Ann's_blog") + "123_$_456.ttl"));
        tick(posts(), 0);
        m_account->sandbox->clearReceivedRequests();
        m_prompter->expectMessage(DeleteQuestion, Answer::Yes);
        button("SpeedButton4")->click();
        // value(0) returns an empty request when nothing arrived, so a missing call fails the
        // check instead of crashing; the deletion sends the id with its colon.
        QVERIFY(m_account->sandbox->receivedRequests().value(0).body.contains(
            "<string>123:456</string>"));
    }

    void aFailedBlogListIsShownAndLeavesTheListEmpty()
    {
        session().details.password = "wrong";
        // The expectation must exist before the dialog is shown, because the blog list, and with
        // it the error, comes from the dialog's timer.
        m_prompter->expectMessage(QString(), Answer::Ok);
        m_dialog = std::make_unique<Tfrm_getposts>(commands(), session());
        m_dialog->show();
        QTRY_COMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(m_prompter->asked().at(0).message.icon, MessageIcon::Error);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(blogs()->count(), 0);
    }

    void openDocumentCommand_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QStringList>("calls");
        // The checks run in order and stop at the first that fails; only when both pass are the
        // dialog and then scanarticles reached.
        QTest::newRow("offline") << false << true << QStringList{"confirmoffline"};
        QTest::newRow("account not ready")
            << true << false << QStringList{"confirmoffline", "accountReady"};
        QTest::newRow("both pass")
            << true << true
            << QStringList{"confirmoffline", "accountReady", "dialog", "scanarticles"};
    }

    void openDocumentCommand()
    {
        QFETCH(bool, online);
        QFETCH(bool, ready);
        QFETCH(QStringList, calls);
        commands().online = online;
        commands().ready = ready;
        QTimer close;
        // The timer rejects whatever modal dialog is up and records dialog, so the modal loop
        // inside the command returns; with no modal widget it does nothing.
        connect(&close, &QTimer::timeout, this, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                commands().calls << "dialog";
                qobject_cast<QDialog*>(dialog)->reject();
            }
        });
        close.start(5);
        openRetrievePostsDialog(commands(), session());
        QCOMPARE(commands().calls, calls);
    }
};

// The dialog needs widgets, so a full QApplication is created.
QTEST_MAIN(TestRetrievePostsDialog)
#include "tst_ql_getposts.moc"
