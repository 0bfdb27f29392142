/*
 * Reads records as INI files with quotes stripped, and writes values in a form that reading gives
 * back unchanged. recordValue quotes a value exactly when the reader would otherwise trim blanks
 * or strip a quote pair. recordText and bodyText build record and body files whose lines end CR
 * LF.
 */
#include "documents/document_record.h"

namespace {
const QString RecordSection = QStringLiteral("fileinfo");

// What the INI reader drops around a value.
bool isRecordBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f');
}
} // namespace

DocumentRecord::DocumentRecord(IniFile file)
    : m_file(std::move(file))
{
}

DocumentRecord DocumentRecord::read(const QString& path)
{
    return DocumentRecord(IniFile::load(path, IniFile::Quotes::Strip));
}

QString DocumentRecord::value(const QString& key, const QString& fallback) const
{
    return m_file.value(RecordSection, key, fallback);
}

QString recordValue(const QString& value)
{
    const QString line = singleLine(value);
    if (line.isEmpty())
        return line;
    // E.g. " x" and "'a'" are written as "\" x\"" and "\"'a'\"", while "a" stays as it is.
    const bool blankAtAnEnd = isRecordBlank(line.front()) || isRecordBlank(line.back());
    // A lone quote is not a pair, so the size must be at least 2.
    const bool quoted = line.size() >= 2 &&
                        (line.front() == QLatin1Char('"') || line.front() == QLatin1Char('\'')) &&
                        line.back() == line.front();
    return blankAtAnEnd || quoted ? QLatin1Char('"') + line + QLatin1Char('"') : line;
}

QByteArray recordText(const RecordKeys& keys)
{
    QByteArray text = "[fileinfo]\r\n";
    for (const auto& [key, value] : keys)
        text += key.toUtf8() + '=' + recordValue(value).toUtf8() + "\r\n";
    return text;
}

QByteArray bodyText(const QString& text)
{
    // One pass: every line break (CR LF, CR or LF) becomes CR LF.
    QString lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    while (c != end) {
        const QChar* run = c;
        // A run up to the next CR or LF is copied as is, and a CR followed by LF counts as one
        // break: "a\rb\n\r\nc" gives "a\r\nb\r\n\r\nc\r\n".
        while (c != end && *c != u'\r' && *c != u'\n')
            ++c;
        lines.append(run, c - run);
        if (c == end)
            break;
        if (*c == u'\r' && c + 1 != end && c[1] == u'\n')
            ++c;
        ++c;
        lines.append(QLatin1String("\r\n"));
    }
    // Text that ended with a break already ends in CR LF, so only a last line without one gets it.
    if (!lines.isEmpty() && !lines.endsWith(QLatin1String("\r\n")))
        lines += QLatin1String("\r\n");
    return lines.toUtf8();
}

QString shownTitle(const QString& title)
{
    // E.g. "Trip:H:notes" shows as "Trip"; a title without the marker is unchanged.
    const qsizetype marker = title.indexOf(QLatin1String(":H:"));
    return marker < 0 ? title : title.left(marker);
}
