/*
 * Holds an INI file as its exact bytes plus an index of lines and sections, rebuilt after every
 * change. parse splits the bytes at LF, records each line's offsets and kind, and groups the lines
 * into sections, each running from one section line to the next. Lines before the first section
 * belong to no section and are never found. Readers look names up through findSection and findKey,
 * which take the first match. Writers splice or rebuild m_text and then call parse, so the offsets
 * in m_lines hold only until the next edit.
 */
#include "core/ini_file.h"

#include "core/file_write_error.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {
// Stripped or skipped only at the very start of a text.
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    // LF is absent because lines are already split at it.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Parsing drops the blanks around section and key names, so a name asked for
// is compared without them too: " Blog " finds the section "[Blog]".
bool sameName(const QString& parsed, const QString& wanted)
{
    return parsed.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

QByteArray keyLine(const QString& key, const QString& value)
{
    // The value is not trimmed here. Its outer blanks still vanish on reading, because parseLine
    // trims the line and skips blanks after '='.
    return singleLine(key).trimmed().toUtf8() + '=' + singleLine(value).toUtf8() + "\r\n";
}

QByteArray sectionLine(const QString& name)
{
    return '[' + singleLine(name).trimmed().toUtf8() + "]\r\n";
}

QByteArray withCrLf(QByteArray text)
{
    // parseLine skips a BOM only at offset 0, so one left here would become part of the first
    // appended line.
    if (text.startsWith(ByteOrderMark))
        text.remove(0, 3);
    // Order matters: CR LF first becomes LF so that the lone-CR pass does not double it, then
    // every LF becomes CR LF. Example: "a\rb\r\nc" gives "a\r\nb\r\nc", and the next step adds a
    // final CR LF.
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    // Empty text stays empty, so appendText can return without touching the file.
    if (!text.isEmpty() && !text.endsWith("\r\n"))
        text += "\r\n";
    return text;
}
} // namespace

QString singleLine(const QString& text)
{
    // Cuts at the first CR or LF, so "a\r\nb" gives "a". Text without a break comes back whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

IniFile::IniFile(Quotes quotes)
    : m_quotes(quotes)
{
}

IniFile IniFile::fromBytes(const QByteArray& bytes, Quotes quotes)
{
    IniFile file(quotes);
    file.m_text = bytes;
    file.parse();
    return file;
}

IniFile IniFile::load(const QString& path, Quotes quotes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniFile(quotes);
    return fromBytes(file.readAll(), quotes);
}

IniFile IniFile::loadForUpdate(const QString& path, Quotes quotes)
{
    QFile file(path);
    if (!file.exists())
        return IniFile(quotes);
    if (!file.open(QIODevice::ReadOnly))
        throw FileWriteError(path, file.errorString());
    return fromBytes(file.readAll(), quotes);
}

void IniFile::parse()
{
    // The index is rebuilt from scratch on each call, so every writer must call parse after
    // changing m_text.
    m_lines.clear();
    m_sections.clear();
    const char* text = m_text.constData();
    const qsizetype size = m_text.size();
    for (qsizetype pos = 0; pos < size;) {
        // Only LF splits lines. A CR just before it, or at the very end of the text, is left out
        // of the content; any other CR stays in the line.
        const char* lf = static_cast<const char*>(memchr(text + pos, '\n', size - pos));
        Line line;
        line.begin = pos;
        line.contentEnd = lf ? lf - text : size;
        // Without a trailing LF, the last line ends at the end of the text.
        line.end = lf ? line.contentEnd + 1 : size;
        if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        parseLine(line);
        if (line.kind == Kind::Section) {
            // Each section line closes the previous section, so a section spans from its header up
            // to the next header.
            if (!m_sections.empty())
                m_sections.back().lineEnd = qsizetype(m_lines.size());
            m_sections.push_back({qsizetype(m_lines.size()), 0});
        }
        m_lines.push_back(std::move(line));
        // This always advances, since end lies past the LF found at or after pos, or at size,
        // which is beyond pos.
        pos = m_lines.back().end;
    }
    if (!m_sections.empty())
        m_sections.back().lineEnd = qsizetype(m_lines.size());
}

void IniFile::parseLine(Line& line) const
{
    const char* text = m_text.constData();
    qsizetype b = line.begin;
    qsizetype e = line.contentEnd;
    // The BOM is skipped only on the first line; min keeps b within that line's content.
    if (b == 0 && m_text.startsWith(ByteOrderMark))
        b = std::min<qsizetype>(3, e);
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    // Blank lines and lines starting with ';' stay Kind::Other and keep their bytes.
    if (b == e || text[b] == ';')
        return;
    if (text[b] == '[') {
        // The last "]" closes the name, so a name may itself hold brackets.
        qsizetype close = e - 1;
        while (close > b && text[close] != ']')
            --close;
        // A '[' with no later ']' leaves the line as Other, so "[Blog" is no section, while "[]"
        // is a section with an empty name.
        if (close == b)
            return;
        line.kind = Kind::Section;
        // Text after the closing bracket is ignored, so "[Blog] ; note" names "Blog".
        line.name = QString::fromUtf8(text + b + 1, close - b - 1).trimmed();
        return;
    }
    // The first '=' splits name from value, so "a=b=c" is key "a" with value "b=c".
    const char* equals = static_cast<const char*>(memchr(text + b, '=', e - b));
    if (!equals)
        return;
    qsizetype nameEnd = equals - text;
    while (nameEnd > b && isBlank(text[nameEnd - 1]))
        --nameEnd;
    // A line such as "=x" has no name and stays Other.
    if (nameEnd == b)
        return;
    line.kind = Kind::Key;
    line.name = QString::fromUtf8(text + b, nameEnd - b);
    line.valueBegin = equals - text + 1;
    while (line.valueBegin < e && isBlank(text[line.valueBegin]))
        ++line.valueBegin;
    // For "a=" the value is empty: valueBegin equals valueEnd.
    line.valueEnd = e;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    for (const Section& section : m_sections) {
        if (sameName(m_lines[section.header].name, name))
            return &section;
    }
    return nullptr;
}

const IniFile::Line* IniFile::findKey(const Section& section, const QString& key) const
{
    // Only the lines between this header and the next header are searched.
    for (qsizetype i = section.header + 1; i < section.lineEnd; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Key && sameName(line.name, key))
            return &line;
    }
    return nullptr;
}

QString IniFile::decodeValue(const Line& line) const
{
    QString value =
        QString::fromUtf8(m_text.constData() + line.valueBegin, line.valueEnd - line.valueBegin);
    // Quotes go only in Strip mode and only when both ends match. So 'a" stays as it is, while a
    // value of two double quotes becomes empty.
    if (m_quotes == Quotes::Strip && value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    // Cuts at IniValueLimit UTF-16 units. If the last kept unit is a high surrogate, it goes too
    // so no half pair remains, leaving 2046 units.
    if (value.size() > IniValueLimit) {
        qsizetype keep = IniValueLimit;
        if (value.at(keep - 1).isHighSurrogate())
            --keep;
        value.truncate(keep);
    }
    return value;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section& section : m_sections) {
        const QString& name = m_lines[section.header].name;
        // A name is listed only for the section that findSection returns for it, the first of its
        // twins, so each name appears once.
        if (findSection(name) == &section)
            names.append(name);
    }
    return names;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const Line* line = findKey(*found, key);
    if (!line)
        return std::nullopt;
    return decodeValue(*line);
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QByteArray line = keyLine(key, value);
    const Section* found = findSection(section);
    if (!found) {
        // Ends the old last line so that the new section line starts a line of its own.
        endWithLineBreak();
        const qsizetype end = qsizetype(m_lines.size());
        // Index end is past every line, so replaceLines splices at the text's end, which appends.
        replaceLines(end, end, sectionLine(section) + line);
        return;
    }
    if (const Line* existing = findKey(*found, key)) {
        // Only the first line of the key is replaced; later duplicate lines of it remain.
        const qsizetype index = existing - m_lines.data();
        replaceLines(index, index + 1, line);
        return;
    }
    // After the section's last non-blank line, so blank lines that separate
    // it from the next section stay where they are.
    qsizetype last = found->header;
    for (qsizetype i = found->header + 1; i < found->lineEnd; ++i) {
        // Comments count as content here; only lines that are blank after trimming are passed
        // over.
        if (!content(m_lines[i]).trimmed().isEmpty())
            last = i;
    }
    // Needed only when the key goes after the file's last line and that line lacks a break. Adding
    // the break keeps the line count, so last still indexes the same line.
    if (last == qsizetype(m_lines.size()) - 1)
        endWithLineBreak();
    replaceLines(last + 1, last + 1, line);
}

void IniFile::removeKey(const QString& section, const QString& key)
{
    const Section* found = findSection(section);
    if (!found)
        return;
    QByteArray kept;
    kept.reserve(m_text.size());
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line& line = m_lines[i];
        // Only the first section of that name is searched; a twin section keeps its lines of the
        // key.
        const bool inSection = i > found->header && i < found->lineEnd;
        if (!(inSection && line.kind == Kind::Key && sameName(line.name, key)))
            kept += whole(line);
    }
    m_text = kept;
    parse();
}

void IniFile::eraseSection(const QString& section)
{
    QByteArray kept;
    kept.reserve(m_text.size());
    bool erasing = false;
    for (const Line& line : m_lines) {
        // Each section line switches erasing on or off, so every twin section is erased. Lines
        // before the first section are never touched.
        if (line.kind == Kind::Section)
            erasing = sameName(line.name, section);
        // Section and key lines are dropped. Other lines, such as comments and blank lines inside
        // the erased sections, are kept.
        if (!(erasing && line.kind != Kind::Other))
            kept += whole(line);
    }
    m_text = kept;
    parse();
}

bool IniFile::renameSection(const QString& from, const QString& to)
{
    const Section* found = findSection(from);
    // The first section line must match `from` exactly, case included, after trimming. Example:
    // with "[Blog]" in the file, renaming "blog" returns false. Only after that check are all
    // twins, matched without regard to case, rewritten.
    if (!found || m_lines[found->header].name != from.trimmed())
        return false;
    QByteArray renamed;
    renamed.reserve(m_text.size());
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Section && sameName(line.name, from))
            renamed += sectionLine(to);
        else
            renamed += whole(line);
    }
    m_text = renamed;
    parse();
    return true;
}

QByteArray IniFile::sectionText(const QString& section) const
{
    QByteArray text;
    const Section* found = findSection(section);
    if (!found)
        return text;
    for (qsizetype i = found->header; i < found->lineEnd; ++i) {
        const Line& line = m_lines[i];
        // Comments and blank lines inside the section are left out; only the header and the key
        // lines are copied.
        if (i == found->header || line.kind == Kind::Key)
            text += whole(line);
    }
    return text;
}

void IniFile::appendText(const QByteArray& text)
{
    const QByteArray lines = withCrLf(text);
    if (lines.isEmpty())
        return;
    // Done first, so the first appended line does not join the old last line.
    endWithLineBreak();
    m_text += lines;
    parse();
}

void IniFile::save(const QString& path) const
{
    writeWholeFile(path, m_text);
}

QByteArrayView IniFile::content(const Line& line) const
{
    return QByteArrayView(m_text).sliced(line.begin, line.contentEnd - line.begin);
}

QByteArrayView IniFile::whole(const Line& line) const
{
    return QByteArrayView(m_text).sliced(line.begin, line.end - line.begin);
}

void IniFile::replaceLines(qsizetype first, qsizetype last, const QByteArray& with)
{
    const qsizetype count = qsizetype(m_lines.size());
    // An index at or past the line count means the text's end. So first == last == count appends,
    // and first == last below the count inserts before that line.
    const qsizetype from = first < count ? m_lines[first].begin : m_text.size();
    const qsizetype to = last < count ? m_lines[last].begin : m_text.size();
    m_text.replace(from, to - from, with);
    parse();
}

void IniFile::endWithLineBreak()
{
    // Empty text gets no break, so a new file starts directly with its first line.
    if (!m_text.isEmpty() && !m_text.endsWith('\n')) {
        m_text += "\r\n";
        // Parsed again because the last line's end offset moved.
        parse();
    }
}
