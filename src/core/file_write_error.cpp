#include "core/file_write_error.h"

#include <QSaveFile>

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : GeneralError(QStringLiteral("Cannot write %1: %2").arg(path, reason))
    , m_path(path)
{
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(path, reason);
    }
    if (!file.commit())
        throw FileWriteError(path, file.errorString());
}
