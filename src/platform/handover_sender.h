#pragma once

#include <QString>
#include <QStringList>

// A later start's end of the hand-over: gives `arguments` to the instance
// listening on `socketFile`. A socket that is not this user's is never
// opened. Waits a few seconds for an instance that is still starting. False
// when no instance took them.
bool handOverArguments(const QString& socketFile, const QStringList& arguments);
