// Adding the program to FeedDemon's "blog this" list: the file as FeedDemon
// keeps it in a scratch Wine-like profile, the questions and the sounds.
#include "support/recording_commands.h"
#include "support/scripted_prompter.h"

#include "integration/feeddemon_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The program path in the form it takes in the list: drive letter and backslashes.
const QString Program = "Z:\\usr\\bin\\quillora";
// The exact entry expected for Program: not marked as default, with the path inside a CDATA
// section.
const QByteArray Entry =
    "<app name=\"Quillora\" Default=\"0\"><![CDATA[Z:\\usr\\bin\\quillora]]></app>";
// A list head with CR LF line ends and another entry marked as default; every case must keep it
// byte for byte.
const QByteArray Head = "<?xml version=\"1.0\"?>\r\n<blogThis>\r\n"
                        "<app name=\"w.bloggar\" Default=\"1\"><![CDATA[C:\\w.exe]]></app>\r\n";
const QString Listed = "Quillora is already on FeedDemon blog list";
const QString Added = "Quillora successfully added to FeedDemon Blog list";

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestFeedDemon : public QObject {
    Q_OBJECT
private:
    // The list where FeedDemon under Wine keeps it.
    QString listIn(const QTemporaryDir& prefix)
    {
        const QString folder =
            prefix.filePath("drive_c/users/writer/AppData/Local/Bradbury/FeedDemon/1.0");
        if (!QDir().mkpath(folder))
            return {};
        return folder + "/BlogThisApps.xml";
    }

private slots:
    void programIsAddedBeforeTheClosingTag_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("written");
        // Each row gives the list before the call, the program path, and the exact bytes expected
        // afterwards.
        QTest::newRow("closing tag last")
            << Head + "</blogThis>" << Program << Head + Entry + "\r\n</blogThis>\r\n";
        QTest::newRow("closing tag followed by an empty line")
            << Head + "</blogThis>\r\n\r\n"
            << Program << Head + Entry + "\r\n</blogThis>\r\n";
        // Only the last line containing the closing tag is the insertion point. That line and
        // everything after it are replaced by the entry and a new closing line. Earlier
        // closing-tag lines stay as they are.
        QTest::newRow("lines after the last closing tag")
            << Head + "</blogThis>\r\n<!-- a -->\r\n</blogThis> x\r\n<!-- b -->\r\n"
            << Program << Head + "</blogThis>\r\n<!-- a -->\r\n" + Entry + "\r\n</blogThis>\r\n";
        // Bare line feeds in the input come out as CR LF on every written line.
        QTest::newRow("line feeds only")
            << QByteArray("<blogThis>\n<app name=\"A\">a</app>\n</blogThis>\n") << Program
            << "<blogThis>\r\n<app name=\"A\">a</app>\r\n" + Entry + "\r\n</blogThis>\r\n";
        QTest::newRow("path with blanks")
            << Head + "</blogThis>\r\n"
            << "Z:\\home\\my writer\\Quillora Program\\quillora"
            << Head + "<app name=\"Quillora\" Default=\"0\"><![CDATA[Z:\\home\\my writer\\Quillora "
                      "Program\\quillora]]></app>\r\n</blogThis>\r\n";
        // A byte above 127 that is not valid UTF-8 must come back unchanged.
        QTest::newRow("other bytes kept")
            << QByteArray("<blogThis>\r\n<app name=\"Caf\xe9\">x</app>\r\n</blogThis>") << Program
            << "<blogThis>\r\n<app name=\"Caf\xe9\">x</app>\r\n" + Entry + "\r\n</blogThis>\r\n";
    }
    void programIsAddedBeforeTheClosingTag()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, program);
        QFETCH(QByteArray, written);
        QTemporaryDir prefix;
        const QString path = listIn(prefix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();
        // One success message is expected, answered with Ok.
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        prompter.expectMessage(Added, Answer::Ok);
        RecordingCommands commands;

        addToFeedDemon(commands, path, program);

        QCOMPARE(contentsOf(path), written);
        // On success, exactly one command runs: the success sound.
        QCOMPARE(commands.calls, QStringList{"sound successound"});
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Information);
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void listedProgramWarnsOncePerEntry_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("warnings");
        // The warning count equals the number of entries carrying the program's name, whatever
        // their path or default flag. A list without a closing tag still counts as listed.
        QTest::newRow("listed") << Head + Entry + "\r\n</blogThis>\r\n" << 1;
        QTest::newRow("listed under another path")
            << Head + "<app name=\"Quillora\" Default=\"1\">C:\\old\\ql.exe</app>\r\n</blogThis>"
            << 1;
        QTest::newRow("listed twice") << Head + Entry + "\r\n" + Entry + "\r\n</blogThis>" << 2;
        QTest::newRow("listed, no closing tag") << Head + Entry << 1;
    }
    void listedProgramWarnsOncePerEntry()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, warnings);
        QTemporaryDir prefix;
        const QString path = listIn(prefix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        QStringList sounds;
        // Each matching entry adds one expected warning and one error sound.
        for (int i = 0; i < warnings; ++i) {
            prompter.expectMessage(Listed, Answer::Ok);
            sounds << "sound errorsound";
        }
        RecordingCommands commands;

        addToFeedDemon(commands, path, Program);

        // A program that is already listed leaves the file byte for byte as it was.
        QCOMPARE(contentsOf(path), list);
        QCOMPARE(commands.calls, sounds);
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Warning);
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void unusableListIsLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("error");
        // The folders exist but the file does not; %1 stands for the path.
        QTest::newRow("missing file")
            << QByteArray() << false << "Cannot open file \"%1\". No such file or directory";
        QTest::newRow("empty file")
            << QByteArray() << true << "The FeedDemon blog list \"%1\" is empty.";
        // A closing tag with another name does not count.
        QTest::newRow("no closing tag")
            << Head + "</blog>\r\n"
            << true
            << "The FeedDemon blog list \"%1\" has no line with </blogThis>; it was left "
               "unchanged.";
    }
    void unusableListIsLeftAsItWas()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, exists);
        QFETCH(QString, error);
        QTemporaryDir prefix;
        const QString path = listIn(prefix);
        // For the missing-file row nothing is written, though listIn has made the folders.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(list);
        }
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        // The real path fills %1 so that the expected message matches exactly.
        prompter.expectMessage(error.arg(path), Answer::Ok);
        RecordingCommands commands;

        addToFeedDemon(commands, path, Program);

        QCOMPARE(QFile::exists(path), exists);
        QCOMPARE(contentsOf(path), list);
        // None of these errors plays a sound.
        QCOMPARE(commands.calls, QStringList());
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Error);
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void unwritableListShowsNoSuccess()
    {
        // The superuser ignores permission bits, so the read-only folder would not stop the write.
        if (geteuid() == 0)
            QSKIP("The superuser writes into any folder.");
        QTemporaryDir prefix;
        const QString path = listIn(prefix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Head + "</blogThis>\r\n");
        file.close();
        const QString folder = QFileInfo(path).path();
        // Only the folder loses write permission; its owner can still read and search it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        // The message text is left empty here; only the icon is checked below.
        prompter.expectMessage({}, Answer::Ok);
        RecordingCommands commands;

        addToFeedDemon(commands, path, Program);

        // Write permission is restored before comparing, so that QTemporaryDir can remove the
        // folder even if a check fails.
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(contentsOf(path), Head + "</blogThis>\r\n");
        // No success sound plays when the write fails.
        QCOMPARE(commands.calls, QStringList());
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Error);
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QTEST_MAIN(TestFeedDemon)
#include "tst_feeddemon.moc"
