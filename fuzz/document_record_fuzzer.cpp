// Reads arbitrary bytes as a document record through every reader of the
// document store. Records are read from files, so each input is written to a
// file of this process first.
#include "documents/document_readers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

const QString& recordPath()
{
    static const QString path =
        QDir::tempPath() +
        QString("/quillora-fuzz-record-%1.ttl").arg(QCoreApplication::applicationPid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(recordPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    const DocumentRecord record = DocumentRecord::read(recordPath());
    readGroupingFields(record);
    readTreeFields(record);
    readOpenFields(record);
    readOpenFilesFields(record);
    readPropertyFields(record);
    readTotalFields(record);
    readDraftTitle(record);
    return 0;
}
