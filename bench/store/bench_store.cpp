// One listing pass over the records of one account (server, blog, title,
// filename and location of each, as the article tree reads them), against
// reading every record file once, side by side in the same run.
//
//   build/bench/store/bench_store [records] [folder]
//
// records defaults to 10000. The documents are written by the real refresh
// writer into a scratch folder under folder (default: /dev/shm when present,
// where syncing each safe replace costs nothing, else the temporary folder).

#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"

#include "support/bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 7;

PostCopy postCopy(int i, const QDateTime& now)
{
    return {QStringLiteral("My blog"), QStringLiteral("Blog %1").arg(i % 7),
            QStringLiteral("tag:example.org,2024:%1").arg(i),
            QStringLiteral("<title>Post number %1</title><p>Some text of the post, long enough "
                           "to look like a real entry on a real blog.</p>")
                .arg(i),
            now};
}

// Returns the time the writer took, in nanoseconds.
qint64 fillFolder(const QString& folder, int count)
{
    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        writeRefreshedPost(folder, postCopy(i, now), now);
    return timer.nsecsElapsed();
}

// Lists the folder and reads the five keys of every record.
qint64 listingPass(const QString& folder)
{
    qint64 kept = 0;
    for (const QString& path : recordFiles(folder)) {
        const TreeFields fields = readTreeFields(DocumentRecord::read(path));
        kept += fields.server == QLatin1String("My blog") && !fields.title.isEmpty() &&
                !fields.filename.isEmpty() && !fields.blog.isEmpty() && !fields.location.isEmpty();
    }
    return kept;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    QTemporaryDir dir(scratchBase(argc, argv) + QStringLiteral("/quillora-bench-XXXXXX"));
    const QString folder = dir.path() + QStringLiteral("/My_blog/");
    if (!dir.isValid() || !QDir().mkpath(folder))
        return 1;
    const double writeMs = double(fillFolder(folder, count)) / 1e6;

    std::vector<qint64> raw;
    std::vector<qint64> pass;
    qint64 check = 0;
    QElapsedTimer timer;
    // Alternate the two so both see the same cache state.
    for (int round = 0; round < Rounds; ++round) {
        timer.start();
        check += readEveryFileOnce(folder);
        raw.push_back(timer.nsecsElapsed());
        timer.start();
        check += listingPass(folder);
        pass.push_back(timer.nsecsElapsed());
    }
    const double rawMs = medianMs(raw);
    const double passMs = medianMs(pass);
    std::printf("folder:                      %s\n", qPrintable(folder));
    std::printf("records:                     %d\n", count);
    std::printf("writing them (record + body): %8.1f ms\n", writeMs);
    std::printf("read every record once:      %8.1f ms (median of %d)\n", rawMs, Rounds);
    std::printf("listing pass, five keys:     %8.1f ms (median of %d)\n", passMs, Rounds);
    std::printf("ratio:                       %8.2f (target <= 2.00)\n", passMs / rawMs);
    std::printf("(checksum %lld)\n", static_cast<long long>(check));
    return passMs / rawMs <= 2.0 ? 0 : 2;
}
