/*
 * Runs every hostile-server row through a TBlogger and checks three things about publishing. The
 * call must fail with the row's message. Memory must stay far below the streamed size. For the
 * slow kinds, the event loop must keep ticking. It then retrieves from the same server into a
 * fresh temporary folder through a DurableBatch, and requires the folder's snapshot to be
 * identical afterwards.
 */
#include "hostile_servers.h"

#include "core/durable_batch.h"
#include "documents/document_writers.h"
#include "documents/retrieved_post_writer.h"
#include "platform/general_error.h"
#include "protocol/tblogger.h"

#include <QTemporaryDir>

using namespace hostile;

class TestHostileServers : public QObject {
    Q_OBJECT

private slots:
    // Each row comes from addHostileRows and supplies a kind and the expected message; matchesRow
    // compares that message with the failure, given the server's port.
    void everyFailureIsClearAndChangesNothing_data() { addHostileRows(); }

    // Publishing gets a clear error and the window's events keep running;
    // a refresh from the same server leaves the stored documents as they were.
    void everyFailureIsClearAndChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Hostile server = hostileServer(kind);
        QVERIFY(server.port != 0);
        TBlogger client(server.host, server.port, server.path, server.settings);
        const TBlog blog{"Sandbox Journal", "1", QString()};

        // A 50 ms timer counts ticks while NewPost runs; if the call blocked the event loop, ticks
        // would stay near zero.
        int ticks = 0;
        QTimer painter;
        connect(&painter, &QTimer::timeout, this, [&ticks] { ++ticks; });
        painter.start(50);
        const qint64 peakBefore = peakMemoryKb();
        // Kept as the text when NewPost returns without throwing, so a row that expects an error
        // fails and prints this text.
        QString failure = "no failure";
        try {
            client.NewPost(blog, "demo", "demo", "<p>Words</p>", true);
        } catch (const GeneralError& error) {
            failure = error.message();
        }
        QVERIFY2(matchesRow(message, server.port, failure), qPrintable(failure));
        // Far less than what was streamed: the answer was never held whole.
        QVERIFY2(peakMemoryKb() - peakBefore < 200 * 1024,
                 qPrintable(QString::number(peakMemoryKb() - peakBefore)));
        // More than 10 ticks of 50 ms means events ran for over half a second during the call to a
        // silent or trickling server.
        if (kind == "silent" || kind == "byte a second")
            QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));

        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        // A document written before the snapshot, so a retrieval that wrote, replaced or removed
        // files would change what is compared.
        writeLocalDocument(folder, {"kept", "demo", "Kept", "<p>Kept words</p>"});
        const QMap<QString, QByteArray> before = snapshot(folder);
        // Any GeneralError is swallowed here; when the call throws, commit is never reached, and
        // only the folder's contents decide the test.
        try {
            DurableBatch batch;
            client.GetRecentPosts(blog, "demo", "demo", 200,
                                  retrievedPostWriter(batch, folder, "demo"));
            batch.commit();
        } catch (const GeneralError&) {
        }
        QCOMPARE(snapshot(folder), before);
    }
};

QTEST_GUILESS_MAIN(TestHostileServers)
#include "tst_hostile_servers.moc"
