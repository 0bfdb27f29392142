#include "core/background_commits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

std::unique_ptr<DurableBatch> batchOf(const QList<std::pair<QString, QByteArray>>& files)
{
    auto batch = std::make_unique<DurableBatch>();
    for (const auto& [target, bytes] : files)
        batch->add(target, bytes);
    return batch;
}
} // namespace

class TestBackgroundCommits : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Batches go to disk in the order they were handed over: a later one
    // that writes a file an earlier one wrote wins, and wait() returns with
    // every one in place.
    void batchesCommitInOrder()
    {
        const QString shared = m_dir.filePath("shared");
        BackgroundCommits commits;
        for (int i = 0; i < 20; ++i) {
            QList<std::pair<QString, QByteArray>> files{{shared, QByteArray::number(i)}};
            for (int f = 0; f < 10; ++f)
                files.append({m_dir.filePath(QString("%1-%2").arg(i).arg(f)), "x"});
            commits.commit(batchOf(files));
        }
        commits.wait();
        QCOMPARE(fileBytes(shared), QByteArray("19"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 1 + 20 * 10);
    }

    // A batch that fails leaves its targets as they were and does not stop
    // the batches after it.
    void failedBatchIsDropped()
    {
        const QString kept = m_dir.filePath("kept");
        const QString later = m_dir.filePath("later");
        BackgroundCommits commits;
        commits.commit(batchOf({{kept, "old"}}));
        commits.commit(batchOf({{kept, "new"}, {m_dir.filePath("gone/x"), "x"}}));
        commits.commit(batchOf({{later, "later"}}));
        commits.wait();
        QCOMPARE(fileBytes(kept), QByteArray("old"));
        QCOMPARE(fileBytes(later), QByteArray("later"));
    }
};

QTEST_GUILESS_MAIN(TestBackgroundCommits)
#include "tst_background_commits.moc"
