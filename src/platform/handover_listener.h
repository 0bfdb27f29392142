#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The running instance's end of the hand-over: later starts of the program by
// the same user connect to its socket and leave their arguments there, each
// ended by a NUL byte. Connections of other users are closed unheard.
class HandoverListener : public QObject {
    Q_OBJECT
public:
    explicit HandoverListener(QObject* parent = nullptr);

    // Listens on `socketFile`, which only this user may open; a socket left
    // there by an instance that ended is replaced. False when it cannot listen.
    bool listen(const QString& socketFile);

signals:
    // A later start's arguments, once it has sent them all and hung up.
    void argumentsHandedOver(const QStringList& arguments);

private:
    void takeConnection();
    void readArguments(QLocalSocket* peer);

    QLocalServer* m_server;
};
