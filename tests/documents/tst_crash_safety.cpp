/*
 * Starts a separate writer process again and again, kills it at a random moment, and checks that
 * every file it was writing is whole: exactly the content of one generation, never a mix or a
 * cut-off copy. The helpers read a file, pull out the generation number written inside it, and
 * compare the bytes with what `crash::bodyBytes` or `crash::serversIni` gives for that generation.
 * `problemsIn` gathers every failure for servers.ini, for the records `recordFiles` lists and for
 * every .qlf body, and counts leftover .qltmp temporaries. After the last kill,
 * `prepareDataFolder` runs against the same folder and must clear every temporary.
 */
#include "crash_content.h"

#include "documents/document_folders.h"
#include "shell/data_folder.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// A file that cannot be opened gives empty bytes, and those carry no generation, so the callers
// report it as torn.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The generation a file names after `marker`, or -1.
qint64 generationAfter(const QByteArray& bytes, const char* marker)
{
    // `marker` is a regular-expression fragment followed by a digit group; `fromLatin1` maps each
    // byte to one character, so any byte in the file can be matched. For example, "<p>gen 42…"
    // with "^<p>gen " gives 42.
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromLatin1(marker) + QStringLiteral("(\\d+)"))
            .match(QString::fromLatin1(bytes));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The body file is whole when it is exactly some generation's content.
QString checkBody(const QString& path, qint64& generation)
{
    const QByteArray bytes = fileBytes(path);
    // Only the first 40 bytes are searched for the anchored marker; the whole file must then equal
    // that generation's bytes, so a truncated or mixed body fails.
    generation = generationAfter(bytes.left(40), "^<p>gen ");
    if (generation < 0 || bytes != crash::bodyBytes(generation))
        return path + ": torn body";
    return QString();
}

QString checkRecord(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    const QString base = QFileInfo(path).completeBaseName();
    const qint64 generation = generationAfter(bytes, "\r\ntitle=gen ");
    // A cut-off record lacks its last line, so it fails the check for a closing location line even
    // when the title and filename lines are present.
    if (!bytes.startsWith("[fileinfo]\r\n") || generation < 0 ||
        !bytes.contains("\r\nfilename=" + base.toLatin1() + ".qlf\r\n") ||
        !(bytes.endsWith("\r\nlocation=local\r\n") || bytes.endsWith("\r\nlocation=remote\r\n")))
        return path + ": torn record";
    qint64 bodyGeneration = -1;
    if (!QFile::exists(bodyFileOf(path)))
        return path + ": names a missing body";
    const QString torn = checkBody(bodyFileOf(path), bodyGeneration);
    if (!torn.isEmpty())
        return torn;
    // The body goes in place before its record, never after.
    if (bodyGeneration < generation)
        return path + ": record newer than its body";
    return QString();
}

// Every problem found on disk, one a line; empty when there is none.
// `temporaries` tells how many temporaries lie there.
QString problemsIn(const QString& data, int& temporaries)
{
    QStringList problems;
    const QByteArray ini = fileBytes(data + "servers.ini");
    const qint64 iniGeneration = generationAfter(ini, "\r\ngeneration=");
    if (iniGeneration < 0 || ini != crash::serversIni(iniGeneration))
        problems << "servers.ini is torn";
    const QString folder = data + "posts/Crash_account/";
    // Every name listed must be a finished .ttl record; a temporary must never appear in the
    // listing.
    for (const QString& record : recordFiles(folder)) {
        if (!record.endsWith(".ttl"))
            problems << record + ": a temporary is listed";
        else
            problems << checkRecord(record);
    }
    // Bodies are also checked when no record names them; the generation found here is not used.
    QDirIterator bodies(folder, {"*.qlf"}, QDir::Files);
    while (bodies.hasNext()) {
        qint64 generation = 0;
        problems << checkBody(bodies.next(), generation);
    }
    // Both the account folder and the data folder are counted, hidden files included; the count is
    // overwritten on each call, so the caller sees the last kill's total.
    temporaries = QDir(folder).entryList({"*.qltmp"}, QDir::Files | QDir::Hidden).size() +
                  QDir(data).entryList({"*.qltmp"}, QDir::Files | QDir::Hidden).size();
    // Checks that passed return empty strings, and these are dropped so that an empty join means
    // no problems.
    problems.removeAll(QString());
    return problems.join('\n');
}

int killCount()
{
    // An unset, non-numeric or non-positive value falls back to 30 kills.
    const int asked = qEnvironmentVariableIntValue("QUILLORA_CRASH_KILLS");
    return asked > 0 ? asked : 30;
}
} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesEveryFileOldOrNewAndWhole()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QVERIFY(QDir().mkpath(data + "posts/Crash_account"));
        int temporaries = 0;
        const int kills = killCount();
        for (int run = 0; run < kills; ++run) {
            QProcess writer;
            // The second argument is `run` times a million, so each run gets a distinct number.
            writer.start(CRASH_WRITER, {dir.path(), QString::number(qint64(run) * 1000000)});
            // The writer's first output is taken as the sign that writing has begun; the wait
            // allows up to 60 s.
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(writer.errorString()));
            // Somewhere within the next rounds of writes.
            QThread::msleep(QRandomGenerator::global()->bounded(300));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // `CrashExit` proves the writer was killed rather than finishing on its own.
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            const QString problems = problemsIn(data, temporaries);
            QVERIFY2(problems.isEmpty(),
                     qPrintable(QString("after kill %1:\n").arg(run + 1) + problems));
        }
        qInfo("%d kills left %d temporaries for the next start", kills, temporaries);

        // The next start clears what the kills left.
        qputenv("QUILLORA_HOME", QFile::encodeName(dir.path()));
        QVERIFY(prepareDataFolder());
        QDirIterator left(data, {"*.qltmp"}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
        // Any temporary left in any subfolder fails the test, and its path is printed.
        QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
        // Clearing must keep the finished record `post-0.ttl`.
        QVERIFY(QFile::exists(data + "posts/Crash_account/post-0.ttl"));
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
