/*
 * Waits for a started server to print its first line and matches that line against the caller's
 * pattern to take the port from the first capture. Each failure, not starting or a first line that
 * does not match, fills `error` with the server name and leaves `port` as it was.
 */
#include "support/listening_port.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
constexpr int startTimeoutMs = 10000;
}

bool readListeningPort(QProcess& process, const QRegularExpression& portLine,
                       const QString& serverName, quint16& port, QString& error)
{
    if (!process.waitForStarted(startTimeoutMs)) {
        error = serverName + QStringLiteral(" did not start: ") + process.errorString();
        return false;
    }
    // Waits until a whole line is buffered; if ten seconds pass with no new output the loop ends
    // and whatever partial text is there is read and checked.
    while (!process.canReadLine() && process.waitForReadyRead(startTimeoutMs)) {
    }
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    const QRegularExpressionMatch match = portLine.match(line);
    if (!match.hasMatch()) {
        // The non-matching line and the process's standard error are both included to show why the
        // server did not report.
        error = serverName + QStringLiteral(" did not report its port: %1 %2")
                                 .arg(line, QString::fromUtf8(process.readAllStandardError()));
        return false;
    }
    port = quint16(match.captured(1).toUInt());
    return true;
}
