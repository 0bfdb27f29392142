#include "platform/handover_listener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A command line is a few addresses and file names; anything far longer is
// not a start of this program.
constexpr qint64 kLongestHandover = 64 * 1024;

// The socket file's mode keeps other users out; the peer's credentials are
// checked as well, so that a socket made reachable by mistake still takes
// nothing from them.
bool connectedBySameUser(const QLocalSocket& peer)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(int(peer.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) ==
               0 &&
           credentials.uid == getuid();
}

QStringList splitArguments(const QByteArray& bytes)
{
    QStringList arguments;
    for (const QByteArray& argument : bytes.split('\0'))
        arguments << QString::fromUtf8(argument);
    // Every argument ends with a NUL, so the text after the last one is
    // empty, or a rest cut off by a sender that gave up half-way.
    arguments.removeLast();
    return arguments;
}
} // namespace

HandoverListener::HandoverListener(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HandoverListener::takeConnection);
}

bool HandoverListener::listen(const QString& socketFile)
{
    // Whoever calls this holds the instance lock, so a socket already there
    // belongs to an instance that has ended.
    QLocalServer::removeServer(socketFile);
    return m_server->listen(socketFile);
}

void HandoverListener::takeConnection()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!connectedBySameUser(*peer)) {
            peer->abort();
            continue;
        }
        connect(peer, &QLocalSocket::readyRead, this, [peer] {
            if (peer->bytesAvailable() > kLongestHandover)
                peer->abort();
        });
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] { readArguments(peer); });
    }
}

void HandoverListener::readArguments(QLocalSocket* peer)
{
    if (peer->bytesAvailable() > kLongestHandover)
        return;
    emit argumentsHandedOver(splitArguments(peer->readAll()));
}
