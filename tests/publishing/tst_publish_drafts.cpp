/*
 * Drives the drafts mode of the publish dialog through its widgets, found by object name, against
 * a local sandbox server. Each test writes numbered drafts into a freshly emptied drafts folder
 * and opens the dialog. It then ticks rows and presses the post button, and checks the list rows,
 * the status texts, the progress values, the prompts and the blogger.newPost calls the sandbox
 * recorded. init reinstalls the scripted prompter before every test, so each test states the boxes
 * it expects. The checks right after the post button click find the dialog already closed, so by
 * then the run has ended and they see its final state.
 */
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "publish_fixture.h"
#include "publishing/ql_publish.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Writes down every text the status line shows and every value of the
// progress bar while a run goes on.
class RunWatcher {
public:
    // Polls the two widgets every 2 ms, which happens only while the event loop runs during a
    // posting run. The first look() records the state before the run, which is why the expected
    // lists begin with an empty status and a value of 0.
    explicit RunWatcher(Tfrm_publish& dialog)
        : m_status(dialog.findChild<QLabel*>("statuslabel"))
        , m_progress(dialog.findChild<QProgressBar*>("progressbar"))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(2);
        look();
    }
    // Appends only when a value differs from the last one recorded, so each list holds the
    // sequence of distinct states. A value that comes back after another is recorded again, e.g.
    // statuses A, B, A give three entries.
    void look()
    {
        if (statuses.isEmpty() || statuses.last() != m_status->text())
            statuses << m_status->text();
        if (values.isEmpty() || values.last() != m_progress->value())
            values << m_progress->value();
    }

    QStringList statuses;
    QList<int> values;

private:
    QLabel* m_status;
    QProgressBar* m_progress;
    // Owned by the watcher, so polling stops when the watcher goes out of scope at the end of a
    // test.
    QTimer m_poll;
};

class PublishDraftsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void listsTheDrafts();
    void tickButtons();
    void postsTheTickedDrafts();
    void cancelPosting_data();
    void cancelPosting();
    void nothingTicked();
    void refusedDraftDoesNotStopTheRun();
    void missingBodyStopsTheRun();

private:
    // Drafts "d0" ... with the contents "<p>Draft i</p>", titled "Draft i".
    void writeDrafts(int count);
    void tickAll(Tfrm_publish& dialog);
    // Delays each of the next `count` answers after the blog list.
    static void slowDown(SandboxServer& sandbox, int count, int delayMs);

    // Temporary folder passed to oneBlogConfig for the sandboxes that serve a single blog; it
    // lives as long as the test object.
    QTemporaryDir m_dir;
};

void PublishDraftsTest::init()
{
    // Runs before every test: the prompter is reinstalled and the drafts folder is emptied and
    // recreated, so drafts from one test never show in the next one's list.
    ScriptedPrompter::install();
    QDir(draftsFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(draftsFolder()));
}

void PublishDraftsTest::writeDrafts(int count)
{
    // For i = 1 the draft is stored under the id d1 with the body <p>Draft 1</p> and the title
    // Draft 1, and the list later names its file d1.qlf.
    for (int i = 0; i < count; ++i) {
        const PostCopy copy{"Sandbox", "Sandbox Journal", QString("d%1").arg(i),
                            QString("<p>Draft %1</p>").arg(i), QDateTime::currentDateTime()};
        QVERIFY(writeDraft(draftsFolder(), copy, QString("Draft %1").arg(i)));
    }
}

void PublishDraftsTest::tickAll(Tfrm_publish& dialog)
{
    dialog.findChild<QPushButton*>("selectall")->click();
}

void PublishDraftsTest::slowDown(SandboxServer& sandbox, int count, int delayMs)
{
    // The first scripted answer, for the blog list, goes out with no delay so the dialog fills its
    // list at once. Only the posts that follow are held back delayMs each, which gives the polling
    // timers time to see each step of the run.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    for (int i = 0; i < count; ++i)
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(delayMs)));
}

void PublishDraftsTest::listsTheDrafts()
{
    writeDrafts(2);
    // A record with a file name but no title line, to show how the list names a draft without a
    // title.
    QFile untitled(draftsFolder() + "untitled.ttl");
    QVERIFY(untitled.open(QIODevice::WriteOnly));
    untitled.write("[fileinfo]\r\nfilename=untitled.qlf\r\n");
    untitled.close();

    PublishTestHost host;
    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    // The drafts mode opens 550 pixels high.
    QCOMPARE(dialog.height(), 550);
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>("draftlist");
    QCOMPARE(list->headerItem()->text(0), QString("Title"));
    QCOMPARE(list->headerItem()->text(1), QString("Filename"));

    QStringList rows;
    QStringList expectedRows;
    // Expected rows follow the order in which recordFiles returns the records, so the list must
    // keep that order. d1 becomes "Draft 1|d1.qlf" and the untitled record "No title
    // found|untitled.qlf".
    for (const QString& record : recordFiles(draftsFolder())) {
        const QString base = QFileInfo(record).completeBaseName();
        expectedRows << (base == "untitled" ? "No title found" : "Draft " + base.mid(1)) + "|" +
                            base + ".qlf";
    }
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        rows << row->text(0) + "|" + row->text(1);
        QCOMPARE(row->checkState(0), Qt::Unchecked);
    }
    QCOMPARE(rows, expectedRows);
    // Two drafts plus the untitled record.
    QCOMPARE(rows.size(), 3);
    dialog.reject();
}

void PublishDraftsTest::tickButtons()
{
    writeDrafts(3);
    PublishTestHost host;
    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>("draftlist");
    auto* all = dialog.findChild<QPushButton*>("selectall");
    auto* none = dialog.findChild<QPushButton*>("deselectall");
    QCOMPARE(all->text(), QString("+"));
    QCOMPARE(all->toolTip(), QString("Select all posts"));
    QCOMPARE(none->text(), QString("-"));
    QCOMPARE(none->toolTip(), QString("deselect all posts"));

    // One row is ticked first, to show that select all ticks the others too and deselect all
    // clears every row, whatever their state before.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    all->click();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Checked);
    none->click();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Unchecked);
    dialog.reject();
}

void PublishDraftsTest::postsTheTickedDrafts()
{
    writeDrafts(4);
    SandboxServer sandbox;
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // Blog list at once, then three posts held 100 ms each, one per ticked draft.
    slowDown(sandbox, 3, 100);
    PublishTestHost host;
    pointAt(host, sandbox);
    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    // The blog list loads only after the dialog is shown, so the test waits for both sandbox blogs
    // before choosing the second.
    QTRY_COMPARE(dialog.findChild<QListWidget*>("bloglist")->count(), 2);
    dialog.findChild<QListWidget*>("bloglist")->setCurrentRow(1);

    auto* list = dialog.findChild<QTreeWidget*>("draftlist");
    QStringList expected;
    // Ticks rows 0, 1 and 3 and skips row 2. Each expected body comes from the digit in the row's
    // file name, e.g. d3.qlf gives <p>Draft 3</p>, so the check does not depend on how rows are
    // ordered.
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            continue;
        list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        expected << "<p>Draft " + list->topLevelItem(i)->text(1).mid(1, 1) + "</p>";
    }
    auto* cancelPosting = dialog.findChild<QPushButton*>("cancelposting");
    auto* post = dialog.findChild<QPushButton*>("postbutton");
    QVERIFY(!cancelPosting->isVisible());
    // Set if at any poll the cancel button was showing while the post button was hidden, which
    // means the two swapped during the run.
    bool swapped = false;
    QTimer during;
    connect(&during, &QTimer::timeout,
            [&] { swapped = swapped || (cancelPosting->isVisible() && !post->isVisible()); });
    during.start(5);

    RunWatcher watch(dialog);
    post->click();
    watch.look();
    QVERIFY(!dialog.isVisible());
    QVERIFY(swapped);
    // Of four drafts three were posted and one is left, so posted drafts leave the list.
    QCOMPARE(list->topLevelItemCount(), 3);
    // For three drafts the status counts from #0 to #2 of 2, and the bar runs through 0, 1 and 2
    // with a maximum of 2.
    QCOMPARE(watch.statuses, QStringList({"", "Posting #0 of 2 is in progress..",
                                          "Posting #1 of 2 is in progress..",
                                          "Posting #2 of 2 is in progress..", "Posting done..."}));
    QCOMPARE(watch.values, QList<int>({0, 1, 2}));
    QCOMPARE(dialog.findChild<QProgressBar*>("progressbar")->maximum(), 2);

    QStringList contents;
    // Every newPost call goes to the second blog, id 2, with 1 as its last parameter. Parameter 4
    // is the body, compared after trimming.
    for (const RpcCall& call : callsOf(sandbox, "blogger.newPost")) {
        QCOMPARE(call.params.at(1), QString("2"));
        QCOMPARE(call.params.at(5), QString("1"));
        contents << call.params.at(4).trimmed();
    }
    QCOMPARE(contents, expected);
    // A run in which no draft failed plays no sound.
    QVERIFY(host.commands.sounds().isEmpty());
    QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
}

// "Cancel posting" pressed while the second of five drafts is being sent.
void PublishDraftsTest::cancelPosting_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("posted");
    // With Yes, the draft being sent when cancel is pressed still goes out, so two of the five are
    // posted and the bar stops at 2.
    QTest::newRow("yes stops before the next draft") << Answer::Yes << 2;
    // With No, all five drafts go out and the bar reaches 4, the count minus one.
    QTest::newRow("no goes on") << Answer::No << 5;
}

void PublishDraftsTest::cancelPosting()
{
    QFETCH(Answer, answer);
    QFETCH(int, posted);

    writeDrafts(5);
    // A sandbox with one blog, so the dialog needs no choice before posting.
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    slowDown(sandbox, 5, 150);
    PublishTestHost host;
    pointAt(host, sandbox);
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    // The confirmation box gets the row's answer.
    prompts.expectMessage("Are you sure you want to cancel this operation?", answer);

    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    QTRY_COMPARE(dialog.findChild<QListWidget*>("bloglist")->count(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    tickAll(dialog);

    auto* status = dialog.findChild<QLabel*>("statuslabel");
    auto* cancelPosting = dialog.findChild<QPushButton*>("cancelposting");
    QTimer during;
    connect(&during, &QTimer::timeout, [&] {
        // Presses cancel once, as soon as the second draft's status shows. The timer is stopped
        // first so it cannot press again while the box is open.
        if (status->text() == "Posting #1 of 4 is in progress..") {
            during.stop();
            cancelPosting->click();
        }
    });
    during.start(5);
    dialog.findChild<QPushButton*>("postbutton")->click();

    QVERIFY(!dialog.isVisible());
    QUILLORA_VERIFY_PROMPTER(prompts);
    QCOMPARE(prompts.asked().first().message.icon, MessageIcon::Warning);
    QCOMPARE(prompts.asked().first().message.buttons, MessageButtons::YesNo);
    QCOMPARE(callsOf(sandbox, "blogger.newPost").size(), posted);
    QCOMPARE(dialog.findChild<QProgressBar*>("progressbar")->value(), posted == 5 ? 4 : 2);
    // The status ends at "Posting done..." whether the run was stopped or not.
    QCOMPARE(status->text(), QString("Posting done..."));
}

void PublishDraftsTest::nothingTicked()
{
    writeDrafts(2);
    SandboxServer sandbox;
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    prompts.expectMessage("No blog entries selected, there is nothing to publish", Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    // The post button enables once the blog list has loaded.
    QTRY_VERIFY(dialog.findChild<QPushButton*>("postbutton")->isEnabled());
    dialog.findChild<QPushButton*>("postbutton")->click();
    QVERIFY(!dialog.isVisible());
    QUILLORA_VERIFY_PROMPTER(prompts);
    QCOMPARE(prompts.asked().first().message.icon, MessageIcon::Warning);
    // After the warning the dialog has closed with no draft rows left, and no post was sent.
    QCOMPARE(dialog.findChild<QTreeWidget*>("draftlist")->topLevelItemCount(), 0);
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
}

void PublishDraftsTest::refusedDraftDoesNotStopTheRun()
{
    writeDrafts(3);
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The blog list passes untouched. The first post gets a fault instead of its answer, and the
    // other two drafts are still sent.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    QVERIFY(
        sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(faultAnswer("Draft refused"))));
    PublishTestHost host;
    pointAt(host, sandbox);

    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    QTRY_VERIFY(dialog.findChild<QPushButton*>("postbutton")->isEnabled());
    tickAll(dialog);
    dialog.findChild<QPushButton*>("postbutton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(callsOf(sandbox, "blogger.newPost").size(), 3);
    // A refused draft plays the error sound once and needs no box.
    QCOMPARE(host.commands.sounds(), QStringList({"sound errorsound"}));
    QUILLORA_VERIFY_PROMPTER(static_cast<ScriptedPrompter&>(prompter()));
}

void PublishDraftsTest::missingBodyStopsTheRun()
{
    writeDrafts(3);
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    // The box's wording is checked below by its icon and by the missing file's name instead of by
    // a fixed text.
    prompts.expectMessage(QString(), Answer::Ok);

    Tfrm_publish dialog(host.context(), PublishMode::Drafts);
    dialog.show();
    QTRY_VERIFY(dialog.findChild<QPushButton*>("postbutton")->isEnabled());
    tickAll(dialog);
    auto* list = dialog.findChild<QTreeWidget*>("draftlist");
    // The second row's file is deleted after the rows are ticked, so the run meets a missing body
    // at the second draft.
    const QString missing = list->topLevelItem(1)->text(1);
    QVERIFY(QFile::remove(draftsFolder() + missing));
    dialog.findChild<QPushButton*>("postbutton")->click();

    QVERIFY(!dialog.isVisible());
    QUILLORA_VERIFY_PROMPTER(prompts);
    QCOMPARE(prompts.asked().first().message.icon, MessageIcon::Error);
    QVERIFY(prompts.asked().first().message.text.contains(missing));
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    // Only the first draft went out: the run stopped at the missing one and never reached the
    // third.
    QCOMPARE(posts.size(), 1);
    const QString first = list->topLevelItem(0)->text(1).mid(1, 1);
    QCOMPARE(posts[0].params.at(4).trimmed(), "<p>Draft " + first + "</p>");
}

QTEST_MAIN(PublishDraftsTest)
#include "tst_publish_drafts.moc"
