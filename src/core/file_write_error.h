#pragma once

#include "platform/general_error.h"

#include <QByteArray>
#include <QString>

// A file the program keeps could not be written. The message names the file
// and the reason the system gave.
class FileWriteError : public GeneralError {
public:
    FileWriteError(const QString& path, const QString& reason);

    QString path() const { return m_path; }

private:
    QString m_path;
};

// Writes the whole file aside and renames it over the old one, so a failed or
// interrupted write never leaves a truncated file or loses the previous
// version. Throws FileWriteError.
void writeWholeFile(const QString& path, const QByteArray& bytes);
