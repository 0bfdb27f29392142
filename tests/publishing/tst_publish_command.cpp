/*
 * Runs the publish command in SingleEntry mode against one SandboxServer, with PublishTestHost
 * recording host commands in commands.calls and pointAt directing the host's account at the
 * sandbox. ModalGuard reports through expired whether a dialog sat waiting for a click, so each
 * test asserts it did not, either because no dialog was needed or because whenModal closed it.
 * init installs a fresh ScriptedPrompter, which is later reached through prompter() with a cast to
 * check the queued prompts; m_dir holds the files oneBlogConfig writes.
 */
#include "documents/document_folders.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"
#include "modal_driver.h"
#include "publish_fixture.h"
#include "publishing/publish_command.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QListWidget>
#include <QtTest>

// The publish command of the main window, against the sandbox.
class PublishCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oneBlogPostsWithoutAClick();
    void stopsBeforeTheDialog_data();
    void stopsBeforeTheDialog();
    void cancelledDialogStillRefreshes();
    void titleLine_data();
    void titleLine();
    void titleGoesIntoTheTreeRecord();

private:
    QTemporaryDir m_dir;
};

void PublishCommandTest::init()
{
    ScriptedPrompter::install();
}

void PublishCommandTest::oneBlogPostsWithoutAClick()
{
    // A config with a single blog lets the command post straight away, without waiting on the
    // dialog.
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    host.document.html = "<p>Straight out</p>";

    ModalGuard guard;
    publish(host.context(), PublishMode::SingleEntry);
    QVERIFY2(!guard.expired(), "the dialog waited for a click");

    // On success the order is account check, success sound, article scan, remote refresh, then a
    // new document.
    QCOMPARE(host.commands.calls,
             QStringList({"confirmoffline", "accountReady", "sound successound", "scanarticles",
                          "refreshremote", "newdocument"}));
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    QCOMPARE(posts.size(), 1);
    // Dropping index 0 leaves blog id 7, user and password "demo", the content as typed, and the
    // publish flag "1".
    QCOMPARE(posts[0].params.mid(1),
             QStringList({"7", "demo", "demo", "<p>Straight out</p>", "1"}));
    // A successful post clears the dirty flag and sets the last-message panel.
    QVERIFY(!host.document.dirty);
    QVERIFY(host.commands.panels[LastMessagePanel].startsWith("Last successful post was at "));
    QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
}

void PublishCommandTest::stopsBeforeTheDialog_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QStringList>("calls");
    // Offline stops right after confirmoffline; an empty username fails accountReady, sounds the
    // error, and opens the account manager after the queued message.
    QTest::newRow("offline") << false << "demo" << QStringList({"confirmoffline"});
    QTest::newRow("account not ready")
        << true << ""
        << QStringList({"confirmoffline", "accountReady", "sound errorsound", "accountManager"});
}

void PublishCommandTest::stopsBeforeTheDialog()
{
    QFETCH(bool, online);
    QFETCH(QString, username);
    PublishTestHost host;
    host.commands.online = online;
    host.session.details.username = username;
    // Only the empty username leads to a prompt, so a message is queued only then.
    if (username.isEmpty())
        static_cast<ScriptedPrompter&>(prompter())
            .expectMessage("No username found, please correct the settings for this account.",
                           Answer::Ok);

    ModalGuard guard;
    publish(host.context(), PublishMode::SingleEntry);
    QVERIFY(!guard.expired());
    QTEST(host.commands.calls, "calls");
    QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
}

void PublishCommandTest::cancelledDialogStillRefreshes()
{
    // The default sandbox lists two blogs, which the poll below waits for.
    SandboxServer sandbox;
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    host.document.html = "<p>Not yet</p>";

    whenModal([](QDialog& dialog) {
        auto* blogs = dialog.findChild<QListWidget*>("bloglist");
        // The timer is parented to the dialog, so it is destroyed with it; it checks every 10 ms
        // and clicks Cancel once both blogs are listed.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, [blogs, &dialog] {
            if (blogs->count() == 2)
                dialog.findChild<QPushButton*>("cancelbutton")->click();
        });
        poll->start(10);
    });
    ModalGuard guard;
    publish(host.context(), PublishMode::SingleEntry);
    QVERIFY(!guard.expired());
    // Cancelling skips the post and the success sound but still scans, refreshes and starts a new
    // document, and the document stays dirty.
    QCOMPARE(host.commands.calls, QStringList({"confirmoffline", "accountReady", "scanarticles",
                                               "refreshremote", "newdocument"}));
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    QVERIFY(host.document.dirty);
}

// The title line goes into the posted text only; the title box loses its
// tags when the line is added.
void PublishCommandTest::titleLine_data()
{
    QTest::addColumn<bool>("titleSupport");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("titleAfter");

    QTest::newRow("off") << false << "My <b>day</b>"
                         << "<p>Sun</p>"
                         << "<p>Sun</p>"
                         << "My <b>day</b>";
    // With title support on, "My <b>day</b>" is sent as "<title>My day</title>", a newline and the
    // body, and the title box is left holding "My day".
    QTest::newRow("on") << true << "My <b>day</b>"
                        << "<p>Sun</p>"
                        << "<title>My day</title>\n<p>Sun</p>"
                        << "My day";
    // A body that already holds the title line is posted unchanged, and an empty title box adds
    // nothing.
    QTest::newRow("on, line already there") << true << "Trip"
                                            << "<p>a</p>\n<title>Trip</title>\n<p>b</p>"
                                            << "<p>a</p>\n<title>Trip</title>\n<p>b</p>"
                                            << "Trip";
    QTest::newRow("on, empty title box") << true << ""
                                         << "<p>Untitled</p>"
                                         << "<p>Untitled</p>"
                                         << "";
}

void PublishCommandTest::titleLine()
{
    QFETCH(bool, titleSupport);
    QFETCH(QString, title);
    QFETCH(QString, body);

    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    // The title delimiters are set here, so the expected rows depend on "<title>" and "</title>".
    host.session.details.titleSupport = titleSupport;
    host.session.details.titleStart = "<title>";
    host.session.details.titleEnd = "</title>";
    host.document.title = title;
    host.document.html = body;

    ModalGuard guard;
    publish(host.context(), PublishMode::SingleEntry);
    QVERIFY(!guard.expired());
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    QCOMPARE(posts.size(), 1);
    QTEST(posts[0].params.at(4), "posted");
    QTEST(host.document.title, "titleAfter");
    // Adding the line never changes the editor's body.
    QCOMPARE(host.document.html, body);
}

void PublishCommandTest::titleGoesIntoTheTreeRecord()
{
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    QVERIFY(makeDocumentFolder(host.session.details.folderName));
    const QString folder = documentFolder(host.session.details.folderName);
    // A local document with the old title is written first, and the session is pointed at its
    // record file trip.ttl.
    writeLocalDocument(folder, {"trip", host.session.accountName, "Old title", "<p>Trip</p>"});
    host.session.document = {"trip.qlf", "trip", PostMode::NewPost, "trip.ttl"};
    host.document.title = "New title";
    host.document.html = "<p>Trip</p>";

    ModalGuard guard;
    publish(host.context(), PublishMode::SingleEntry);
    QVERIFY(!guard.expired());
    // After publishing, the record holds the new title, and its location reads "local".
    QCOMPARE(DocumentRecord::read(folder + "trip.ttl").value("title", {}), QString("New title"));
    QCOMPARE(DocumentRecord::read(folder + "trip.ttl").value("location", {}), QString("local"));
    // scanarticles appears twice, once before and once after the success sound.
    QCOMPARE(host.commands.calls,
             QStringList({"confirmoffline", "accountReady", "scanarticles", "sound successound",
                          "scanarticles", "refreshremote", "newdocument"}));
}

QTEST_MAIN(PublishCommandTest)
#include "tst_publish_command.moc"
