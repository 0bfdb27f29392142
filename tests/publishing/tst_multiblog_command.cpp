/*
 * Runs crosspostCommand, which checks the connection and the entry before showing the crosspost
 * dialog and afterwards tells the host what to refresh. PublishTestHost records each host command,
 * in order, in commands.calls. publishInModal or whenModal must be set up before crosspostCommand,
 * since the dialog is modal and only the queued handler can press its buttons.
 */
#include "accounts/two_sandboxes.h"
#include "modal_driver.h"
#include "publish_fixture.h"
#include "publishing/crosspost_command.h"
#include "support/scripted_prompter.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QString Entry = QStringLiteral("<p>Hello from the coast</p>");

// Presses "&Publish" of the crosspost dialog once it has listed `rows` rows.
void publishInModal(int rows)
{
    // The handler runs once the dialog is shown modal; it waits for the rows to be listed before
    // clicking Publish.
    whenModal([rows](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("bloglist");
        QTRY_COMPARE(list->topLevelItemCount(), rows);
        dialog.findChild<QPushButton*>("publishbutton")->click();
        // A run that could not finish leaves the dialog open.
        if (dialog.isVisible())
            dialog.reject();
    });
}
} // namespace

// "Use preset blogs": its checks before the dialog and what follows it.
class MultiblogCommandTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void offlineStopsSilently();
    void emptyEntryIsNotOffered();
    void closedWithoutPublishing();
    void entryStaysUnlessEveryBlogTookIt_data();
    void entryStaysUnlessEveryBlogTookIt();

private:
    ScriptedPrompter* m_prompter = nullptr;
};

void MultiblogCommandTest::offlineStopsSilently()
{
    PublishTestHost host;
    host.document.edit(Entry);
    // When offline, the command stops after confirmoffline, with no prompt or dialog.
    host.commands.online = false;
    crosspostCommand(host.context());
    QCOMPARE(host.commands.calls, QStringList({"confirmoffline"}));
}

void MultiblogCommandTest::emptyEntryIsNotOffered()
{
    PublishTestHost host;
    // The host's document was never edited, so the entry counts as empty, and the error sound
    // follows the warning.
    m_prompter->expectMessage("Nothing to post, please create a entry first", Answer::Ok);
    crosspostCommand(host.context());
    QCOMPARE(host.commands.calls, QStringList({"confirmoffline", "sound errorsound"}));
    QCOMPARE(m_prompter->asked()[0].message.icon, MessageIcon::Warning);
}

void MultiblogCommandTest::closedWithoutPublishing()
{
    TwoSandboxes servers;
    writePresetList(presetListPath(), {{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"}});
    PublishTestHost host;
    host.document.edit(Entry);
    // Rejecting the dialog without a run still leads to refreshremote and newdocument.
    whenModal([](QDialog& dialog) { dialog.reject(); });
    crosspostCommand(host.context());
    QCOMPARE(host.commands.calls, QStringList({"confirmoffline", "refreshremote", "newdocument"}));
}

void MultiblogCommandTest::entryStaysUnlessEveryBlogTookIt_data()
{
    // The answers of the second account's server (empty: the real one) and
    // the messages the run shows.
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("calls");
    // newdocument follows only when every blog took the entry; a refused post or a failed blog
    // list leaves it out, while refreshremote always comes.
    QTest::newRow("all took it") << QList<QByteArray>() << QStringList({""})
                                 << QStringList({"confirmoffline", "refreshremote", "newdocument"});
    // The first answer, for the blog list, is left as the server gives it, and the second, for the
    // post, is a fault.
    QTest::newRow("a post refused") << QList<QByteArray>({"", faultAnswer("No more posts today")})
                                    << QStringList({"No more posts today", ""})
                                    << QStringList({"confirmoffline", "refreshremote"});
    QTest::newRow("a blog list failed") << QList<QByteArray>({faultAnswer("Blogs are resting")})
                                        << QStringList({"Blogs are resting", ""})
                                        << QStringList({"confirmoffline", "refreshremote"});
}

void MultiblogCommandTest::entryStaysUnlessEveryBlogTookIt()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, calls);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    writePresetList(presetListPath(), {{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"},
                                       {"Recipes", "127.0.0.1", "5", "Bob", true, "/RPC2"}});
    for (const QByteArray& answer : answers) {
        // An empty entry queues an unchanged reply; any other replaces the reply with those bytes.
        QVERIFY(servers.plain->scriptNextAnswer(
            answer.isEmpty() ? SandboxServer::Answer{} : SandboxServer::Answer::replacing(answer)));
    }
    for (const QString& message : messages)
        m_prompter->expectMessage(message, Answer::Ok);
    PublishTestHost host;
    host.document.edit(Entry);
    host.document.title = "Day one";
    // The modal handler must be queued before the command, which blocks while the dialog runs.
    publishInModal(2);
    crosspostCommand(host.context());
    QCOMPARE(host.commands.calls, calls);
    // Neither the entry nor its title box are changed by the run.
    QCOMPARE(host.document.html, Entry);
    QCOMPARE(host.document.title, QString("Day one"));
    // The document stays dirty whatever the run's result.
    QVERIFY(host.document.dirty);
}

QTEST_MAIN(MultiblogCommandTest)
#include "tst_multiblog_command.moc"
