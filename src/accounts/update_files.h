#pragma once

#include "platform/http_transport.h"

#include <QByteArray>
#include <QString>

// One file of the server list update, fetched whole over http, https or
// file within the client's time limits but never through the proxy.
// `stageChanged` hears of the connection's steps. Throws GeneralError with
// the client's message on any failure.
QByteArray downloadUpdateFile(const QString& address,
                              const std::function<void(HttpStage, const QString&)>& stageChanged);

// Writes a working copy of the update ($update$.ini, $servers$.ini,
// $deletelist$.ini) whole into the data folder's temp, which is made when
// missing. Throws FileWriteError.
void saveWorkingCopy(const QString& name, const QByteArray& bytes);
QString workingCopyPath(const QString& name);
