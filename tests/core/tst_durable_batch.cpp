/*
 * Tests DurableBatch, writeWholeFile and removeLeftoverTemporaries against real files in a
 * temporary folder. Each test first collects content with add(), then calls commit() or lets the
 * batch go out of scope. It then checks both the content of every target and the exact list of
 * files in the folder. An exact listing shows that no temporary was left behind. init() gives each
 * test function its own subfolder, and every data row of one function shares it.
 */
#include "core/durable_batch.h"
#include "core/file_write_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <unistd.h>

namespace {
// A missing file reads as the "<missing>" marker, so it never equals expected content, even empty
// content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY in a helper records the failure but returns only from this helper, so the calling test
// goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Hidden files are listed too, so a temporary whose name starts with a dot would still be counted.
// Sorting by name gives lists a fixed order to compare against.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

class TestDurableBatch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The per-test folder ends in a slash, so paths are built by appending a bare name.
    QString m_folder;

private slots:
    // QtTest runs init before every test function and before every data row. The folder is named
    // after the function, so the rows of one function reuse the same folder.
    void init()
    {
        m_folder = m_dir.path() + "/" + QTest::currentTestFunction() + "/";
        QVERIFY(QDir().mkpath(m_folder));
    }

    // "a" is added twice, so only its last content may land. The exact listing of {"a", "b"}
    // proves no temporaries remain.
    void commitReplacesEveryTargetWithItsLastContent()
    {
        writeBytes(m_folder + "a", "old a");
        DurableBatch batch;
        batch.add(m_folder + "a", "first a");
        batch.add(m_folder + "b", "b");
        batch.add(m_folder + "a", "new a");
        // Nothing is in place before the commit.
        QCOMPARE(fileBytes(m_folder + "a"), QByteArray("old a"));
        QVERIFY(!QFile::exists(m_folder + "b"));
        batch.commit();
        QCOMPARE(fileBytes(m_folder + "a"), QByteArray("new a"));
        QCOMPARE(fileBytes(m_folder + "b"), QByteArray("b"));
        QCOMPARE(filesIn(m_folder), QStringList({"a", "b"}));
    }

    // Below and above the size where the batch syncs the file system at once.
    void manyFilesCommitTogether_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("many") << 40;
    }

    // The "one" row leaves file "0" behind. The "many" row rewrites 0 to 39, so the count of 40
    // still matches.
    void manyFilesCommitTogether()
    {
        QFETCH(int, count);
        DurableBatch batch;
        for (int i = 0; i < count; ++i)
            batch.add(m_folder + QString::number(i), QByteArray::number(i * 7));
        batch.commit();
        QCOMPARE(filesIn(m_folder).size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(fileBytes(m_folder + QString::number(i)), QByteArray::number(i * 7));
    }

    // A large batch frees the versions it replaced in the background; once
    // that is done only the targets remain.
    void replacedVersionsAreFreed()
    {
        // Every target already exists, so the commit replaces an old version of each one.
        for (int i = 0; i < 20; ++i)
            writeBytes(m_folder + QString::number(i), "old");
        DurableBatch batch;
        for (int i = 0; i < 20; ++i)
            batch.add(m_folder + QString::number(i), "new");
        batch.commit();
        // The freeing is expected to run on the global thread pool. Waiting for it keeps a
        // replaced version that is not yet gone from being counted.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(filesIn(m_folder).size(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(fileBytes(m_folder + QString::number(i)), QByteArray("new"));
    }

    // A second name shows whether the file was replaced or left alone.
    void unchangedTargetIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("replaced");
        // "same" is byte-identical to the file. "sane" has the same length but one different byte.
        // "same!" is longer.
        QTest::newRow("same") << QByteArray("same") << false;
        QTest::newRow("same length") << QByteArray("sane") << true;
        QTest::newRow("longer") << QByteArray("same!") << true;
    }

    void unchangedTargetIsLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, replaced);
        const QString target = m_folder + "a";
        const QString secondName = m_folder + "second";
        // The rows share one folder, and link() fails if the second name already exists. Both
        // names are therefore cleared first.
        QFile::remove(target);
        QFile::remove(secondName);
        writeBytes(target, "same");
        // A hard link gives the same file a second name. If writeWholeFile puts a new file under
        // the target, the second name keeps "same". For "sane" that means the second name reads
        // "same", which differs from the content, so the row counts as replaced.
        QCOMPARE(::link(QFile::encodeName(target), QFile::encodeName(secondName)), 0);
        writeWholeFile(target, content);
        QCOMPARE(fileBytes(target), content);
        QCOMPARE(fileBytes(secondName) != content, replaced);
    }

    void uncommittedBatchLeavesNothing()
    {
        writeBytes(m_folder + "kept", "old");
        {
            // The batch is destroyed without commit(). Neither target may change, and no temporary
            // may remain.
            DurableBatch batch;
            batch.add(m_folder + "kept", "new");
            batch.add(m_folder + "fresh", "new");
        }
        QCOMPARE(filesIn(m_folder), QStringList({"kept"}));
        QCOMPARE(fileBytes(m_folder + "kept"), QByteArray("old"));
    }

    // Targets are put in place in the order they were added: those before
    // the one that fails are new, the rest keep their old content.
    void failedCommitStopsAtTheFailingTarget()
    {
        writeBytes(m_folder + "1", "old 1");
        writeBytes(m_folder + "3", "old 3");
        // A non-empty folder stands at target "2", and a file cannot take its place. That makes
        // the second of three targets fail.
        QVERIFY(QDir().mkpath(m_folder + "2/inside"));
        DurableBatch batch;
        batch.add(m_folder + "1", "new 1");
        batch.add(m_folder + "2", "new 2");
        batch.add(m_folder + "3", "new 3");
        QVERIFY_THROWS_EXCEPTION(FileWriteError, batch.commit());
        QCOMPARE(fileBytes(m_folder + "1"), QByteArray("new 1"));
        QCOMPARE(fileBytes(m_folder + "3"), QByteArray("old 3"));
        // filesIn lists only files, so folder "2" is absent. The exact list also shows that no
        // temporaries were left.
        QCOMPARE(filesIn(m_folder), QStringList({"1", "3"}));
    }

    // A target that cannot be written aside fails the commit before any
    // target is replaced, and the batch leaves no temporary behind.
    void unwritableTargetReplacesNothing()
    {
        writeBytes(m_folder + "y", "old y");
        DurableBatch batch;
        batch.add(m_folder + "y", "new y");
        // Folder "gone" does not exist, so the temporary for "x" cannot be created. "y" was added
        // first and still keeps "old y", so every temporary is written before any target is
        // replaced.
        batch.add(m_folder + "gone/x", "x");
        QVERIFY_THROWS_EXCEPTION(FileWriteError, batch.commit());
        QCOMPARE(fileBytes(m_folder + "y"), QByteArray("old y"));
        QCOMPARE(filesIn(m_folder), QStringList({"y"}));
    }

    void privateFileStaysPrivate()
    {
        const QString path = m_folder + "servers.ini";
        writeBytes(path, "[a]\r\n");
        // The file is set to owner read and write only. After the rewrite, the group and other
        // bits must still be clear.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        writeWholeFile(path, "[b]\r\n");
        QCOMPARE(fileBytes(path), QByteArray("[b]\r\n"));
        const QFile::Permissions others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
    }

    void leftoverTemporariesAreRemovedAndNothingElse()
    {
        QVERIFY(QDir().mkpath(m_folder + "posts/My_blog"));
        // Each leftover has a further suffix and then ends in ".qltmp", one of them inside a
        // nested folder. A name that only contains "qltmp" elsewhere, like "notes.qltmp.txt", must
        // survive.
        const QStringList leftovers = {"servers.ini.a1b2c3.qltmp",
                                       "posts/My_blog/1.ttl.zz9x0y.qltmp"};
        const QStringList kept = {"servers.ini", "posts/My_blog/1.ttl", "posts/My_blog/1.qlf",
                                  "posts/My_blog/notes.qltmp.txt"};
        for (const QString& name : leftovers + kept)
            writeBytes(m_folder + name, "x");
        removeLeftoverTemporaries(m_folder);
        for (const QString& name : leftovers)
            QVERIFY2(!QFile::exists(m_folder + name), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(m_folder + name), qPrintable(name));
    }
};

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestDurableBatch)
#include "tst_durable_batch.moc"
