#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Where files go: the server as "host" (port 21) or "host:port", the login
// and the limits of each step (logging in, storing one file).
struct FtpServer {
    QString address;
    QString user;
    QString password;
    int connectTimeoutSeconds = 30;
    int totalTimeoutSeconds = 120;
    // Certificate authorities trusted for TLS besides the system's; empty for the system's only.
    QString caFile;
};

// One local file and the name it gets on the server, relative to the folder
// the login starts in unless it begins with "/".
struct FtpUpload {
    QString localPath;
    QString remoteName;
};

// Stores files on an FTP server over one connection: passive mode, binary,
// replacing a file of the same name. The control and data connections use
// TLS whenever the server offers it, with its certificate verified; plain
// FTP only with a server that does not offer TLS. The transfer runs on a
// worker thread while the calling thread waits in a local event loop that
// leaves user input queued, so windows keep painting and the call stays
// synchronous; the signals arrive during that wait at receivers of the
// calling thread (connect with a receiver object there).
class FtpTransport : public QObject {
    Q_OBJECT
public:
    // Logs in, stores the files in order and logs out. One text per file:
    // empty when it arrived, else why not. A failed login, a lost connection
    // or an expired time limit leaves the rest unsent; a file that cannot be
    // read or that the server refuses does not stop the others.
    QStringList upload(const FtpServer& server, const QList<FtpUpload>& files);

signals:
    // What the client is doing, for the user.
    void statusChanged(const QString& status);
    // The file at `index` of the list starts; `sent` of its `total` bytes are
    // on their way.
    void fileStarted(int index);
    void fileProgress(int index, qint64 sent, qint64 total);
};
