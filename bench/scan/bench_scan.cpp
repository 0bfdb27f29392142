// scanarticles over the records of one account, against the floor of
// listing the folder and reading every record file once, side by side in
// the same run.
//
//   build/bench/scan/bench_scan [records] [folder]
//
// records defaults to 10000: copies of posts of seven blogs written by the
// real refresh writer, with every tenth a local document. They go into a
// scratch data folder under folder (default: /dev/shm when present, else the
// temporary folder). The tree is built for real, on the offscreen platform
// unless another one is set.

#include "core/account_details.h"
#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "documents/tree_scan.h"
#include "shell/session.h"

#include "support/bench_support.h"
#include "support/recording_commands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 7;
const QString Account = QStringLiteral("My blog");

void fillFolder(const QString& folder, int count)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) {
            writeLocalDocument(folder,
                               {QStringLiteral("local %1").arg(i), Account,
                                QStringLiteral("My own entry %1").arg(i),
                                QStringLiteral("<p>Some text.</p>")},
                               now);
            continue;
        }
        writeRefreshedPost(folder,
                           {Account, QStringLiteral("Blog %1").arg(i % 7),
                            QStringLiteral("tag:example.org,2024:%1").arg(i),
                            QStringLiteral("<title>Post number %1</title><p>Some text of the "
                                           "post, long enough to look like a real entry.</p>")
                                .arg(i),
                            now},
                           now);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir(scratchBase(argc, argv) + QStringLiteral("/quillora-bench-XXXXXX"));
    if (!dir.isValid())
        return 1;
    // Keep the data folder and the settings out of the user's own.
    qputenv("QUILLORA_HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    if (!makeDocumentFolder(accountFolderName(Account)))
        return 1;
    const QString folder = documentFolder(accountFolderName(Account));
    fillFolder(folder, count);

    // The scan calls no command when documents exist.
    RecordingCommands commands;
    Session session;
    session.accountName = Account;
    ArticlePanel panel(commands, session);
    std::vector<qint64> floor;
    std::vector<qint64> scan;
    std::vector<qint64> reading;
    std::vector<qint64> filling;
    qint64 check = 0;
    QElapsedTimer timer;
    // Alternate the two so both see the same cache state.
    for (int round = 0; round < Rounds; ++round) {
        timer.start();
        check += readEveryFileOnce(folder);
        floor.push_back(timer.nsecsElapsed());
        timer.start();
        panel.scanarticles();
        scan.push_back(timer.nsecsElapsed());
        check += panel.tree().nodeCount();
        // Its two parts on their own: the reading pass and the tree.
        timer.start();
        const QList<ScannedRecord> records =
            readScannedRecords(folder, [] { QCoreApplication::processEvents(); });
        reading.push_back(timer.nsecsElapsed());
        timer.start();
        panel.tree().showListing(Account, groupArticles(records, Account));
        filling.push_back(timer.nsecsElapsed());
    }
    const double floorMs = medianMs(floor);
    const double scanMs = medianMs(scan);
    std::printf("folder:                      %s\n", qPrintable(folder));
    std::printf("records:                     %d\n", count);
    std::printf("tree nodes:                  %d\n", panel.tree().nodeCount());
    std::printf("read every record once:      %8.1f ms (median of %d)\n", floorMs, Rounds);
    std::printf("scanarticles:                %8.1f ms (median of %d)\n", scanMs, Rounds);
    std::printf("  reading pass:              %8.1f ms\n", medianMs(reading));
    std::printf("  grouping and tree:         %8.1f ms\n", medianMs(filling));
    std::printf("ratio:                       %8.2f\n", scanMs / floorMs);
    std::printf("(checksum %lld)\n", static_cast<long long>(check));
    return 0;
}
