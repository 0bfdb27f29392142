/*
 * Streams an XML-RPC newMediaObject call without holding the file in memory. The constructor
 * builds the text before and after the base64 data, and open fixes the file size, which source
 * uses to announce the exact body length; open must come first. read takes bytes from m_pending
 * and calls produce, which moves through the head, file pieces, tail and done, appending the next
 * piece each time. rewind starts this sequence over for a resend.
 */
#include "protocol/media_request_body.h"

#include "protocol/xmlrpc_text.h"

namespace {

// A multiple of 3, so that the pieces encode without padding between them.
constexpr qint64 rawPieceBytes = 3 * 16 * 1024;

QString stringValue(const QString& text)
{
    return "<value><string>" + escapeXmlText(text) + "</string></value>";
}

QString param(const QString& value)
{
    return "<param>" + value + "</param>\r\n";
}

QString member(const QString& name, const QString& value)
{
    return "<member><name>" + name + "</name>" + value + "</member>\r\n";
}

// Each started group of 3 bytes becomes 4 characters: 5 bytes give (5 + 2) / 3 * 4 = 8, 6 bytes
// also 8, and 7 bytes 12.
qint64 base64Size(qint64 bytes)
{
    return (bytes + 2) / 3 * 4;
}

} // namespace

MediaRequestBody::MediaRequestBody(const Call& call)
    : m_file(call.filePath)
{
    QString head = "<?xml version=\"1.0\"?>\r\n<methodCall>\r\n"
                   "<methodName>metaWeblog.newMediaObject</methodName>\r\n<params>\r\n";
    for (const QString& text : {call.blogId, call.user, call.password})
        head += param(stringValue(text));
    head += "<param><value><struct>\r\n";
    head += member("name", stringValue(call.name));
    head += member("type", stringValue(call.mimeType));
    head += "<member><name>bits</name><value><base64>";
    m_head = head.toUtf8();
    m_tail = "</base64></value></member>\r\n</struct></value></param>\r\n"
             "</params>\r\n</methodCall>\r\n";
}

bool MediaRequestBody::open(QString* error)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        *error = m_file.errorString();
        return false;
    }
    m_fileSize = m_file.size();
    return true;
}

HttpBodySource MediaRequestBody::source()
{
    HttpBodySource source;
    // Holds because every piece but the last is a multiple of 3 bytes: for 49153 bytes, one
    // 49152-byte piece gives 65536 characters and the last byte 4, which is 65540, the same as
    // base64Size(49153).
    source.size = m_head.size() + base64Size(m_fileSize) + m_tail.size();
    source.read = [this](char* buffer, qint64 capacity) { return read(buffer, capacity); };
    source.rewind = [this] { return rewind(); };
    return source;
}

qint64 MediaRequestBody::read(char* buffer, qint64 capacity)
{
    // Fills until capacity bytes are pending or the document is done, so a read returns less than
    // capacity only at the end, and 0 once the whole body has gone.
    while (m_pending.size() < capacity && m_stage != Stage::Done) {
        if (!produce())
            return -1;
    }
    const qint64 given = std::min(capacity, qint64(m_pending.size()));
    std::copy_n(m_pending.constData(), given, buffer);
    m_pending.remove(0, given);
    return given;
}

bool MediaRequestBody::produce()
{
    switch (m_stage) {
    case Stage::Head:
        m_pending += m_head;
        // An empty file skips the file stage, where a read of 0 bytes would count as a failure.
        m_stage = m_fileSize > 0 ? Stage::File : Stage::Tail;
        return true;
    case Stage::File: {
        // Reads stop at the size taken in open: a file that grew since then is cut there, and one
        // that shrank gives an empty read, which fails.
        const QByteArray raw = m_file.read(std::min(rawPieceBytes, m_fileSize - m_fileRead));
        if (raw.isEmpty())
            return false;
        m_fileRead += raw.size();
        m_pending += raw.toBase64();
        if (m_fileRead == m_fileSize)
            m_stage = Stage::Tail;
        return true;
    }
    case Stage::Tail:
        m_pending += m_tail;
        m_stage = Stage::Done;
        return true;
    case Stage::Done:
        return true;
    }
    return true;
}

bool MediaRequestBody::rewind()
{
    m_pending.clear();
    m_fileRead = 0;
    m_stage = Stage::Head;
    // Returns false when the file cannot go back to its start.
    return m_file.seek(0);
}
