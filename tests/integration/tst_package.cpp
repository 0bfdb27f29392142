// The Debian package as a user would get it: built by CPack from this build,
// its control fields and contents read back, and the program unpacked into a
// scratch root and started from there.
#include "integration/program_version.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Reverse-domain id that names the desktop entry, the metainfo file and every icon checked below,
// and is also the expected Icon= value of the desktop entry.
const QString AppId = "com.ferrovane.Quillora";

// Outcome of one child process: exitCode stays -1 when the process did not finish within its wait
// or did not exit normally, so any comparison with 0 then fails.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Starts the program and blocks up to `wait` milliseconds (30 s by default); on a time-out the
// untouched Run is returned with empty output, and the still-running process is killed when the
// local QProcess is destroyed.
Run run(const QString& program, const QStringList& arguments, int wait = 30000)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(wait))
        return result;
    // A crashed process reports -1 instead of whatever exit code QProcess happens to hold.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir m_scratch;
    QString m_package;
    QString m_root;

    // Reads one control field of the built package through dpkg-deb -f; trimming drops the
    // trailing newline, and a missing field or a failed dpkg-deb gives an empty string.
    QString field(const QString& name)
    {
        return QString::fromUtf8(run("dpkg-deb", {"-f", m_package, name}).output).trimmed();
    }

    // Fails rather than skips when the validator is absent, so a machine without it cannot pass
    // silently; on a non-zero exit the tool's output and errors become the failure message.
    void validates(const QString& tool, const QStringList& arguments)
    {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QFAIL(qPrintable(tool + " is missing: scripts/install-deps installs it"));
        const Run checked = run(tool, arguments);
        QVERIFY2(checked.exitCode == 0, (checked.output + checked.errors).constData());
    }

private slots:
    // Runs once before the other slots, which all rely on m_package and m_root set here: CPack
    // builds into the scratch folder with a four-minute limit, then the single .deb is unpacked
    // into scratch/root.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("dpkg-deb").isEmpty())
            QSKIP("dpkg-deb is not installed");
        const Run packed = run(
            QUILLORA_CPACK,
            {"--config", QUILLORA_BINARY_DIR "/CPackConfig.cmake", "-B", m_scratch.path()}, 240000);
        QVERIFY2(packed.exitCode == 0, (packed.output + packed.errors).constData());
        const QStringList packages = QDir(m_scratch.path()).entryList({"*.deb"}, QDir::Files);
        // Exactly one package is required so that packages.first() cannot pick a stale or
        // unrelated .deb.
        QCOMPARE(packages.size(), 1);
        m_package = m_scratch.filePath(packages.first());
        m_root = m_scratch.filePath("root");
        QCOMPARE(run("dpkg-deb", {"-x", m_package, m_root}).exitCode, 0);
    }

    void controlFieldsNameTheProgramAndItsLibraries()
    {
        QCOMPARE(field("Package"), QString("quillora"));
        QCOMPARE(field("Version"), programVersion());
        QCOMPARE(field("Architecture"), QString("amd64"));
        const QString depends = field("Depends");
        // A substring test, so a versioned entry such as "libcurl4 (>= 7.0)" in Depends still
        // satisfies its library.
        for (const char* library : {"libqt6webenginewidgets6", "libqt6widgets6", "libcurl4",
                                    "libexpat1", "libqt6keychain1", "libhunspell-1.7-0",
                                    "libqt6multimedia6", "libqt6httpserver6", "libqt6svg6"})
            QVERIFY2(depends.contains(library), qPrintable(library + (" missing in " + depends)));
    }

    void contentsAreInTheirStandardPlaces()
    {
        const QString listing = QString::fromUtf8(run("dpkg-deb", {"-c", m_package}).output);
        QStringList expected{"./usr/bin/quillora", "./usr/bin/quillora-sandbox",
                             "./usr/share/applications/" + AppId + ".desktop",
                             "./usr/share/metainfo/" + AppId + ".metainfo.xml",
                             "./usr/share/icons/hicolor/scalable/apps/" + AppId + ".svg"};
        // Adds one PNG per size, e.g. 48 gives
        // ./usr/share/icons/hicolor/48x48/apps/com.ferrovane.Quillora.png.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected << QString("./usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
        // The listing ends each entry with its path and a newline, so wrapping the path in ' ' and
        // '\n' matches whole paths only; otherwise ./usr/bin/quillora would be found inside
        // ./usr/bin/quillora-sandbox.
        for (const QString& path : std::as_const(expected))
            QVERIFY2(listing.contains(' ' + path + '\n'), qPrintable(path));
    }

    void installedProgramTellsItsVersion()
    {
        // Runs the binary unpacked into the scratch root, not any copy installed on the machine,
        // and expects exactly one line of output.
        const Run version = run(m_root + "/usr/bin/quillora", {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output, ("Quillora " + programVersion() + "\n").toUtf8());
    }

    void desktopEntryStartsTheProgramForBlogThisLinks()
    {
        const QString entry = m_root + "/usr/share/applications/" + AppId + ".desktop";
        validates("desktop-file-validate", {entry});
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting on newlines and using contains on the list compares whole lines, so each
        // expected entry must be an entire line of the file.
        const QByteArrayList lines = file.readAll().split('\n');
        for (const QByteArray& line :
             QByteArrayList{"Exec=quillora %u", "MimeType=x-scheme-handler/quillora;",
                            "Icon=" + AppId.toUtf8()})
            QVERIFY2(lines.contains(line), line.constData());
    }

    void metadataIsValid()
    {
        // --no-net keeps the validation offline, so it does not depend on the network.
        validates("appstreamcli", {"validate", "--no-net",
                                   m_root + "/usr/share/metainfo/" + AppId + ".metainfo.xml"});
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
