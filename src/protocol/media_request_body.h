#pragma once

#include "platform/http_transport.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The document of a metaWeblog.newMediaObject call, made while it is sent:
// the file is read and encoded in base64 a piece at a time, so a large
// picture is never in memory whole, let alone twice.
class MediaRequestBody {
public:
    struct Call {
        QString blogId;
        QString user;
        QString password;
        QString name;
        QString mimeType;
        QString filePath;
    };

    explicit MediaRequestBody(const Call& call);

    // Opens the file; false with the reason when it cannot be read.
    bool open(QString* error);
    // Reads this object, which must outlive the transfer.
    HttpBodySource source();

private:
    enum class Stage { Head, File, Tail, Done };

    qint64 read(char* buffer, qint64 capacity);
    bool rewind();
    // Appends the next piece of the document to m_pending; false when the
    // file changed meanwhile.
    bool produce();

    QFile m_file;
    QByteArray m_head;
    QByteArray m_tail;
    qint64 m_fileSize = 0;
    qint64 m_fileRead = 0;
    Stage m_stage = Stage::Head;
    QByteArray m_pending;
};
