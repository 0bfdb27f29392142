/*
 * Builds the error whose message names the file and the reason, and writes one file whole by
 * committing a one-entry DurableBatch.
 */
#include "core/file_write_error.h"

#include "core/durable_batch.h"

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : GeneralError(QStringLiteral("Cannot write %1: %2").arg(path, reason))
    , m_path(path)
{
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    DurableBatch batch;
    batch.add(path, bytes);
    batch.commit();
}
