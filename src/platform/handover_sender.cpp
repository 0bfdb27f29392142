#include "platform/handover_sender.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// An instance that has just taken the lock builds its window before it
// listens.
constexpr int kStartingInstanceWait = 10000;
constexpr int kRetryPause = 100;
constexpr int kTransferWait = 5000;

enum class SocketFile { Missing, Own, Foreign };

// Another user's socket in a shared folder could pose as ours and read the
// page addresses handed over; only a socket this user made is opened.
SocketFile socketFile(const QString& name)
{
    struct stat status {};
    if (lstat(QFile::encodeName(name).constData(), &status) != 0)
        return SocketFile::Missing;
    return S_ISSOCK(status.st_mode) && status.st_uid == getuid() ? SocketFile::Own
                                                                 : SocketFile::Foreign;
}

QByteArray encodeArguments(const QStringList& arguments)
{
    QByteArray bytes;
    for (const QString& argument : arguments)
        bytes += argument.toUtf8() + '\0';
    return bytes;
}

bool connectWhileStarting(QLocalSocket& socket, const QString& name)
{
    const QDeadlineTimer deadline(kStartingInstanceWait);
    while (true) {
        const SocketFile found = socketFile(name);
        if (found == SocketFile::Foreign)
            return false;
        if (found == SocketFile::Own) {
            socket.connectToServer(name);
            if (socket.waitForConnected(kRetryPause))
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryPause);
    }
}
} // namespace

bool handOverArguments(const QString& socketFile, const QStringList& arguments)
{
    QLocalSocket socket;
    if (!connectWhileStarting(socket, socketFile))
        return false;
    socket.write(encodeArguments(arguments));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kTransferWait))
            return false;
    }
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(kTransferWait);
}
