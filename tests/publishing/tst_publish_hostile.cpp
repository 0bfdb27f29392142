#include "protocol/hostile_servers.h"
#include "publish_fixture.h"
#include "publishing/ql_publish.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace hostile;

// Publishing an entry to a server that fails it: the blog list comes, then
// the post meets the failure (or, for a server that fails before any
// answer, the list does). Either way the user is told why within the time
// limit, the window keeps painting meanwhile, the entry stays in the editor
// marked not saved, and nothing in the data folder changes.
class PublishHostileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ScriptedPrompter::install(); }
    void failingServerKeepsTheEntry_data() { addHostileRows(); }
    void failingServerKeepsTheEntry();
};

void PublishHostileTest::failingServerKeepsTheEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Hostile server = hostileServer(kind, true);
    QVERIFY(server.port != 0);
    writeSetting("http_connect_timeout", QString::number(server.settings.connectTimeoutSeconds));
    writeSetting("http_timeout", QString::number(server.settings.totalTimeoutSeconds));
    writeSetting("http_cafile", server.settings.caFile);
    const QString dataFolder = qEnvironmentVariable("QUILLORA_HOME");
    QVERIFY(!dataFolder.isEmpty());
    const QMap<QString, QByteArray> filesBefore = snapshot(dataFolder);

    PublishTestHost host;
    host.session.details.address = server.host;
    host.session.details.port = QString::number(server.port);
    host.session.details.path = server.path;
    const QString entry = "<p>Words I will not type again</p>";
    host.document.html = entry;
    auto& prompts = static_cast<ScriptedPrompter&>(prompter());
    prompts.expectMessage(QString(), Answer::Ok);

    int ticks = 0;
    QTimer painter;
    connect(&painter, &QTimer::timeout, this, [&ticks] { ++ticks; });
    painter.start(50);
    Tfrm_publish dialog(host.context(), PublishMode::SingleEntry);
    dialog.setEntryText(host.document.bodyContent());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(!prompts.asked().isEmpty(), 60000);

    QUILLORA_VERIFY_PROMPTER(prompts);
    const QString shown = prompts.asked().first().message.text;
    QVERIFY2(matchesRow(message, server.port, shown), qPrintable(shown));
    const bool failsAtTheList = kind == "refused" || kind.endsWith("certificate");
    QTRY_COMPARE(dialog.isVisible(), failsAtTheList);
    if (!failsAtTheList) {
        // The blog list came and the post was sent.
        if (server.local)
            QCOMPARE(server.local->exchanges().size(), 2);
        else
            QCOMPARE(callsOf(*server.sandbox, "blogger.newPost").size(), 1);
    }
    if (kind == "silent" || kind == "byte a second")
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));

    QVERIFY(host.document.dirty);
    QCOMPARE(host.document.html, entry);
    QVERIFY(!host.commands.sounds().contains("sound successound"));
    QVERIFY(!host.commands.panels[LastMessagePanel].startsWith("Last successful post"));
    QCOMPARE(snapshot(dataFolder), filesBefore);
}

QTEST_MAIN(PublishHostileTest)
#include "tst_publish_hostile.moc"
