/*
 * Runs the Python FTP test server as a child process and reads its port from the first line it
 * prints; a port of zero means it is not running, with m_error saying why. The user's root and the
 * command log live in two temporary folders, so the checks on files, folders and commands read the
 * disk directly rather than going through FTP. The destructor terminates the server, killing it if
 * it does not exit in time.
 */
#include "support/ftp_server.h"

#include "support/listening_port.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// Used as the wait for the server to exit, once after terminate and again after kill.
constexpr int startTimeoutMs = 10000;

// Turns a Stall into the word passed with --stall; Never, and any value outside the enum, give
// "never".
QString stallName(TestFtpServer::Stall stall)
{
    switch (stall) {
    case TestFtpServer::Stall::AtGreeting:
        return QStringLiteral("greeting");
    case TestFtpServer::Stall::AtStore:
        return QStringLiteral("store");
    case TestFtpServer::Stall::Never:
        break;
    }
    return QStringLiteral("never");
}

} // namespace

TestFtpServer::TestFtpServer()
    : TestFtpServer(Options())
{
}

TestFtpServer::TestFtpServer(const Options& options)
{
    // m_root and m_work are members constructed before this body runs, so their paths already
    // exist when passed to the script.
    QStringList arguments{QStringLiteral(QUILLORA_FTP_SERVER_SCRIPT),
                          "--root",
                          m_root.path(),
                          "--user",
                          user(),
                          "--password",
                          password(),
                          "--log",
                          m_work.filePath("commands.log"),
                          "--stall",
                          stallName(options.stall)};
    // The certificate arguments go only when a certificate file is given; otherwise the server
    // offers no TLS.
    if (!options.certFile.isEmpty())
        arguments << "--certfile" << options.certFile << "--keyfile" << options.keyFile;
    if (options.requireTls)
        arguments << "--require-tls";
#ifdef Q_OS_LINUX
    // A test that crashes must not leave its server running.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // The system's interpreter is the one with the packaged server library.
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    // On failure m_port stays 0, so isRunning() is false and errorString() holds the reason from
    // readListeningPort.
    if (!readPort())
        m_process.kill();
}

TestFtpServer::~TestFtpServer()
{
    // A server that exited or was killed after a failed start needs no stopping.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(startTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(startTimeoutMs);
    }
}

bool TestFtpServer::readPort()
{
    // Compiled once; the whole line must match and the address must be the loopback one.
    static const QRegularExpression portLine(
        QStringLiteral("^Listening on 127\\.0\\.0\\.1:(\\d+)$"));
    return readListeningPort(m_process, portLine, QStringLiteral("the FTP server"), m_port,
                             m_error);
}

QString TestFtpServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// mkpath also makes missing parent folders and is true when the folder already exists.
bool TestFtpServer::makeFolder(const QString& relativePath) const
{
    return QDir(m_root.path()).mkpath(relativePath);
}

QByteArray TestFtpServer::fileContent(const QString& relativePath) const
{
    QFile file(QDir(m_root.path()).filePath(relativePath));
    // A missing or unreadable file gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestFtpServer::files() const
{
    QStringList found;
    const QDir root(m_root.path());
    // Walks every subfolder but lists only files; each path is made relative to the root, like
    // "img/a.png".
    QDirIterator it(m_root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << root.relativeFilePath(it.next());
    // Sorting makes the list independent of the order in which the directory is walked.
    found.sort();
    return found;
}

QStringList TestFtpServer::commands() const
{
    QFile log(m_work.filePath("commands.log"));
    // Before the server has logged anything there is no file, so the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
