// Writes documents, servers.ini and refreshed posts in a loop until it is
// killed; the crash-safety test kills it at random moments and then checks
// what is on disk. Each write carries a generation number larger than every
// earlier one, starting from the one given.
//
//     crash_writer <data folder> <first generation>

#include "crash_content.h"

#include "core/durable_batch.h"
#include "core/file_write_error.h"
#include "documents/document_writers.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString data = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString folder = data + QStringLiteral("posts/Crash_account/");
    qint64 generation = QByteArray(argv[2]).toLongLong();
    const QDateTime now = QDateTime::currentDateTime();
    for (qint64 round = 0;; ++round) {
        const int name = QRandomGenerator::global()->bounded(crash::LocalDocuments);
        writeLocalDocument(folder,
                           {QStringLiteral("local-%1").arg(name), crash::Account,
                            QStringLiteral("gen %1").arg(++generation), crash::body(generation)});
        writeWholeFile(data + QStringLiteral("servers.ini"), crash::serversIni(++generation));
        DurableBatch batch;
        ++generation;
        for (int post = 0; post < crash::RefreshedPosts; ++post)
            writeRefreshedPost(batch, folder,
                               {crash::Account, QStringLiteral("Blog"),
                                QStringLiteral("post-%1").arg(post), crash::body(generation), now},
                               now);
        batch.commit();
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
