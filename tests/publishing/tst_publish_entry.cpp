/*
 * Tests the single-entry mode of the publish dialog. The entry text is set on the dialog, which
 * fetches the blog list from a sandbox server after it is shown and enables posting once the list
 * has come. Rows script the sandbox's answers so that the list, the new post or the edit fails.
 * Each test then checks the prompts, the blogger calls the sandbox recorded, the sounds and panel
 * text the host received, and whether the host document stays dirty. init clears the http_timeout
 * setting, so only the time-out row shortens it.
 */
#include "publish_fixture.h"
#include "protocol/tblogger.h"
#include "publishing/ql_publish.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The publish dialog with the entry of the editor, against the sandbox.
class PublishEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void looksAsItShould();
    void severalBlogsWaitForTheChoice();
    void emptyEntryIsNotPosted();
    void blogListFailure_data();
    void blogListFailure();
    void failedPostKeepsTheEntryUnsaved_data();
    void failedPostKeepsTheEntryUnsaved();
    void editedPost_data();
    void editedPost();

private:
    // Shows the dialog with the entry and waits until its blogs are listed
    // (or their loading ended).
    void showAndLoad(Tfrm_publish& dialog, const QString& entry);

    // Temporary folder passed to oneBlogConfig for the sandboxes that serve a single blog.
    QTemporaryDir m_dir;
};

void PublishEntryTest::init()
{
    // Cleared before every test so the one-second time-out written by editedPost's time-out row
    // does not carry into later tests.
    removeSetting("http_timeout");
    ScriptedPrompter::install();
}

void PublishEntryTest::showAndLoad(Tfrm_publish& dialog, const QString& entry)
{
    dialog.setEntryText(entry);
    dialog.show();
    // The load timer going inactive marks the end of loading, whether or not any blogs came.
    QTRY_VERIFY(!dialog.findChild<QTimer*>("loadtimer")->isActive());
}

void PublishEntryTest::looksAsItShould()
{
    PublishTestHost host;
    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    QCOMPARE(dialog.windowTitle(), QString("Publish to server"));
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(),
             QString("Publish post to selected server"));
    QCOMPARE(dialog.findChild<QPushButton*>("postbutton")->text(),
             QString("&Post and publish to server"));
    QCOMPARE(dialog.findChild<QPushButton*>("cancelbutton")->text(), QString("&Cancel"));
    // This mode has no drafts panel.
    QVERIFY(!dialog.findChild<QWidget*>("draftspanel"));
    // Fixed size: 270 pixels high, with equal minimum and maximum sizes.
    QCOMPARE(dialog.size(), QSize(dialog.width(), 270));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

void PublishEntryTest::severalBlogsWaitForTheChoice()
{
    SandboxServer sandbox;
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    auto* blogs = dialog.findChild<QListWidget*>("bloglist");
    auto* post = dialog.findChild<QPushButton*>("postbutton");

    dialog.setEntryText("<p>For the notes</p>");
    dialog.show();
    // Drawn first, loaded later.
    QCOMPARE(blogs->count(), 0);
    QVERIFY(!post->isEnabled());
    // No request has gone out yet when show() returns.
    QVERIFY(sandbox.receivedRequests().isEmpty());

    QTRY_COMPARE(blogs->count(), 2);
    QCOMPARE(blogs->item(0)->text(), QString("Sandbox Journal"));
    QCOMPARE(blogs->item(1)->text(), QString("Sandbox Notes"));
    // The first blog is chosen by default, with an empty status.
    QCOMPARE(blogs->currentRow(), 0);
    QCOMPARE(dialog.findChild<QLabel*>("statuslabel")->text(), QString());
    QVERIFY(post->isEnabled());
    QVERIFY(dialog.isVisible());
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());

    blogs->setCurrentRow(1);
    post->click();
    QVERIFY(!dialog.isVisible());
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    QCOMPARE(posts.size(), 1);
    // The parameters after the first are blog id 2, user and password demo, the body, and 1 as the
    // last flag.
    QCOMPARE(posts[0].params.mid(1),
             QStringList({"2", "demo", "demo", "<p>For the notes</p>", "1"}));
    QCOMPARE(host.commands.sounds(), QStringList({"sound successound"}));
    QVERIFY(host.commands.panels[LastMessagePanel].startsWith("Last successful post was at "));
    // The time in the panel text carries no time zone abbreviation.
    QVERIFY(!host.commands.panels[LastMessagePanel].contains(
        QDateTime::currentDateTime().timeZoneAbbreviation()));
    // A successful post marks the document saved.
    QVERIFY(!host.document.dirty);
    QCOMPARE(dialog.findChild<QLabel*>("statuslabel")->text(), QString("Posting done..."));
    QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
}

void PublishEntryTest::emptyEntryIsNotPosted()
{
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    prompts.expectMessage("There is nothing to publish!, write a blog entry first then publish it.",
                          Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    showAndLoad(dialog, QString());
    // With an empty entry the dialog closes itself as rejected after the error box. The blog list
    // was still fetched once, and nothing was posted.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QUILLORA_VERIFY_PROMPTER(prompts);
    QCOMPARE(prompts.asked().first().message.icon, MessageIcon::Error);
    QCOMPARE(callsOf(sandbox, "blogger.getUsersBlogs").size(), 1);
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    QVERIFY(host.commands.sounds().isEmpty());
}

// A refused blog list is explained in two boxes; any other failure in the
// error box. Either way nothing can be posted and the dialog stays open.
void PublishEntryTest::blogListFailure_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<MessageIcon>>("icons");

    const QString warning = "Cannot retrieve your blogs on this server.\r\n"
                            "This could mean that either the server is down, or that this \r\n"
                            "server does not support xml-rpc api calls.";
    // A fault with status 200 shows its fault text in a box without an icon, followed by the
    // warning.
    QTest::newRow("fault") << faultAnswer("Wrong user name or password") << 200
                           << QStringList({"Wrong user name or password", warning})
                           << QList<MessageIcon>({MessageIcon::None, MessageIcon::Warning});
    // An HTTP 500 shows a single error box; its wording is only required to be non-empty.
    QTest::newRow("server error") << QByteArray("<html>down</html>") << 500 << QStringList({""})
                                  << QList<MessageIcon>({MessageIcon::Error});
}

void PublishEntryTest::blogListFailure()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(QList<MessageIcon>, icons);

    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The blog list, the first request, gets the row's answer.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(answer, status)));
    PublishTestHost host;
    pointAt(host, sandbox);
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    for (const QString& text : messages)
        prompts.expectMessage(text, Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    showAndLoad(dialog, "<p>Never sent</p>");
    QUILLORA_VERIFY_PROMPTER(prompts);
    for (int i = 0; i < icons.size(); ++i)
        QCOMPARE(prompts.asked().at(i).message.icon, icons.at(i));
    QVERIFY(!prompts.asked().first().message.text.isEmpty());
    // The dialog stays open with an empty list and a disabled post button.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QListWidget*>("bloglist")->count(), 0);
    QVERIFY(!dialog.findChild<QPushButton*>("postbutton")->isEnabled());
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
}

// Whatever stops the post, the editor keeps its changes and the status bar
// the time of the last post that went out.
void PublishEntryTest::failedPostKeepsTheEntryUnsaved_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<MessageIcon>("icon");
    QTest::newRow("fault") << faultAnswer("You may not post here") << 200 << MessageIcon::None;
    QTest::newRow("server error") << QByteArray("<html>down</html>") << 500 << MessageIcon::Error;
}

void PublishEntryTest::failedPostKeepsTheEntryUnsaved()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(MessageIcon, icon);

    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The blog list passes, and the post, the second request, gets the row's failure.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(answer, status)));
    PublishTestHost host;
    pointAt(host, sandbox);
    // The time of an earlier post, which must stay as it is.
    host.commands.panels[LastMessagePanel] = "Last successful post was at 09:00:00";
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    prompts.expectMessage(QString(), Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    showAndLoad(dialog, "<p>Refused</p>");
    QTRY_VERIFY(!dialog.isVisible());
    QUILLORA_VERIFY_PROMPTER(prompts);
    QCOMPARE(prompts.asked().first().message.icon, icon);
    QVERIFY(!prompts.asked().first().message.text.isEmpty());
    QCOMPARE(callsOf(sandbox, "blogger.newPost").size(), 1);
    // The entry stays unsaved.
    QVERIFY(host.document.dirty);
    QCOMPARE(host.commands.panels[LastMessagePanel],
             QString("Last successful post was at 09:00:00"));
    QVERIFY(host.commands.sounds().isEmpty());
    QCOMPARE(dialog.findChild<QLabel*>("statuslabel")->text(), QString("Posting done..."));
}

// An edit goes out under the post id, which the document state keeps from
// then on; only an answer of true counts as taken. An edit that was not taken
// is named in a box, as a failed new post is, and the entry stays unsaved.
void PublishEntryTest::editedPost_data()
{
    QTest::addColumn<bool>("existingPost");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageIcon>("icon");
    // A post is first made on the sandbox, so the edit finds it and is taken.
    QTest::newRow("post on the server")
        << true << QByteArray() << 200 << 0 << true << QString() << MessageIcon::None;
    // The edit names a post the sandbox never made. No body is scripted, so the sandbox gives its
    // own answer, and the box for it has no icon.
    QTest::newRow("unknown post: fault")
        << false << QByteArray() << 200 << 0 << false << QString() << MessageIcon::None;
    // The one row with a fixed message: an answer of false is not taken.
    QTest::newRow("answer false") << true << booleanAnswer(false) << 200 << 0 << false
                                  << QString("The server did not accept the changes to this post.")
                                  << MessageIcon::Error;
    QTest::newRow("server error") << true << QByteArray("<html>down</html>") << 500 << 0 << false
                                  << QString() << MessageIcon::Error;
    // The answer is held back 2500 ms against a time-out of one second.
    QTest::newRow("time-out") << true << QByteArray() << 200 << 2500 << false << QString()
                              << MessageIcon::Error;
}

void PublishEntryTest::editedPost()
{
    QFETCH(bool, existingPost);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(int, delayMs);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    QFETCH(MessageIcon, icon);

    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The storage id used when no post exists on the sandbox. The checks below expect the dialog
    // to send it, and keep it as the current post id, as 123:456.
    QString storageId = "123_$_456";
    if (existingPost) {
        // Makes a real post on the sandbox and uses its returned id as the storage id. The
        // requests this caused are then cleared, so only the dialog's calls are counted.
        TBlogger blogger(sandbox.host(), sandbox.port(), sandbox.rpcPath(), ClientSettings());
        storageId =
            blogger.NewPost({"Only blog", "7", QString()}, "demo", "demo", "<p>First</p>", true);
        QVERIFY(sandbox.clearReceivedRequests());
    }
    // Starts from a delayed answer and overrides the body and the status only where the row sets
    // them; an empty body leaves the sandbox's own answer.
    SandboxServer::Answer editAnswer = SandboxServer::Answer::delayedBy(delayMs);
    if (!answer.isEmpty())
        editAnswer.body = answer;
    if (status != 200)
        editAnswer.status = status;
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    QVERIFY(sandbox.scriptNextAnswer(editAnswer));
    // The time-out row waits one second for an answer held back longer.
    if (delayMs > 0)
        writeSetting("http_timeout", "1");
    PublishTestHost host;
    pointAt(host, sandbox);
    // The document is in edit mode, with both file names built from the storage id.
    host.session.document = {storageId + ".qlf", storageId, PostMode::EditPost, storageId + ".ttl"};
    host.commands.panels[LastMessagePanel] = "earlier";
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    if (!taken)
        prompts.expectMessage(message, Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    showAndLoad(dialog, "<p>Second thoughts</p>");
    QTRY_VERIFY(!dialog.isVisible());

    // For 123_$_456 the id sent and kept is 123:456, while an id returned by the sandbox is
    // expected unchanged.
    const QString postId = existingPost ? storageId : QString("123:456");
    QCOMPARE(host.session.document.currentPostId, postId);
    QCOMPARE(host.session.document.postMode, PostMode::EditPost);
    const QList<RpcCall> edits = callsOf(sandbox, "blogger.editPost");
    // Every row makes exactly one editPost call and no newPost call, whether the edit is taken or
    // not.
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits[0].params.mid(1),
             QStringList({postId, "demo", "demo", "<p>Second thoughts</p>", "1"}));
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    QCOMPARE(host.commands.sounds(),
             QStringList({taken ? "sound successound" : "sound errorsound"}));
    // Only a taken edit marks the document saved and updates the panel.
    QCOMPARE(host.document.dirty, !taken);
    QCOMPARE(host.commands.panels[LastMessagePanel].startsWith("Last successful post was at "),
             taken);
    QUILLORA_VERIFY_PROMPTER(prompts);
    if (!taken) {
        QCOMPARE(prompts.asked().first().message.icon, icon);
        QVERIFY(!prompts.asked().first().message.text.isEmpty());
    }
}

QTEST_MAIN(PublishEntryTest)
#include "tst_publish_entry.moc"
