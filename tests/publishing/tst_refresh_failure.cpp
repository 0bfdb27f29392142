// A refresh of remote entries that cannot log on (as after a post that
// failed because the server refused or went away) leaves its progress window
// open with the reason in the log, until the user closes it.
#include "documents/sandbox_account.h"
#include "publishing/ql_progr.h"
#include "publishing/remote_refresh.h"
#include "support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

namespace {
// Returns the first visible progress window among the top-level widgets, or null; hidden ones are
// skipped.
Tql_progress* shownProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<Tql_progress*>(widget); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}
} // namespace

class TestRefreshFailure : public QObject {
    Q_OBJECT
private slots:
    void theProgressWindowNamesTheFailure_data()
    {
        QTest::addColumn<QString>("failure");
        // Each row breaks the log-on a different way: a wrong password, a 500 answer scripted for
        // the next request, or the sandbox stopped before the refresh starts.
        QTest::newRow("log-on refused") << "password";
        QTest::newRow("server error") << "status";
        QTest::newRow("server gone") << "stopped";
    }

    void theProgressWindowNamesTheFailure()
    {
        QFETCH(QString, failure);
        SandboxAccount account;
        QVERIFY2(account.sandbox->isRunning(), qPrintable(account.sandbox->errorString()));
        if (failure == "password")
            account.session.details.password = "wrong";
        else if (failure == "status")
            QVERIFY(account.sandbox->scriptNextAnswer(SandboxServer::Answer::withStatus(500)));
        else
            account.sandbox->stop();
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(QString(), Answer::Ok);

        // Returns after the failure has been shown in the box, with the progress window still
        // open.
        refreshremote(account.commands, account.session);

        QUILLORA_VERIFY_PROMPTER(prompter);
        const QString reason = prompter.asked().first().message.text;
        QVERIFY(!reason.isEmpty());
        QPointer<Tql_progress> progress = shownProgressWindow();
        QVERIFY(progress);
        const QStringList log = progress->logText().split('\n');
        // The last log line ends with the box's own text after ": Failed: ".
        QVERIFY2(log.last().endsWith(": Failed: " + reason), qPrintable(log.join('\n')));
        QCOMPARE(progress->status(), QString("Retrieval failed"));
        // A failed refresh never asks the host to scan articles.
        QCOMPARE(account.commands.count("scanarticles"), 0);

        // Closing the window deletes it once deferred deletes run, after which the QPointer reads
        // null.
        progress->findChild<QAbstractButton*>("closebutton")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!progress);
    }
};

QTEST_MAIN(TestRefreshFailure)
#include "tst_refresh_failure.moc"
