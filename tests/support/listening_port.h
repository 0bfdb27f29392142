#pragma once

#include <QString>
#include <QtGlobal>

class QProcess;
class QRegularExpression;

// Waits for a server process the test started to print the line that names
// its port ("Listening on ..."). False with `error` set when the process did
// not start or its first line does not match `portLine`, whose first capture
// is the port.
bool readListeningPort(QProcess& process, const QRegularExpression& portLine,
                       const QString& serverName, quint16& port, QString& error);
