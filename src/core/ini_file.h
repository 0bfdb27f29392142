#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Longest value a reader gets; longer values are cut.
inline constexpr qsizetype IniValueLimit = 2047;

// The text up to its first line break (CR or LF).
QString singleLine(const QString& text);

// An INI-form file held as its exact bytes. Reading follows the usual INI
// rules: section and key names match without regard to case or the blanks
// around them, the first occurrence of a section or key counts (the keys of a
// later twin section are unseen), blanks around a value are dropped and a
// value is read up to IniValueLimit characters. Writing touches only the lines
// it must; every other line keeps its bytes, so a user's layout and comments
// survive. New lines end with CR LF; text is UTF-8 without a BOM.
class IniFile {
public:
    // Document records drop a matching pair of quotes around a value; the
    // catalogue keeps them.
    enum class Quotes { Keep, Strip };

    explicit IniFile(Quotes quotes = Quotes::Keep);
    static IniFile fromBytes(const QByteArray& bytes, Quotes quotes = Quotes::Keep);
    // A missing or unreadable file gives an empty one.
    static IniFile load(const QString& path, Quotes quotes = Quotes::Keep);
    // For a change that will be saved: a missing file gives an empty one, but
    // an existing file that cannot be read throws FileWriteError rather than
    // being replaced by the change alone.
    static IniFile loadForUpdate(const QString& path, Quotes quotes = Quotes::Keep);

    // Section names in file order, each once (the spelling of its first line).
    QStringList sections() const;
    bool hasSection(const QString& section) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The first section of that name as the file holds it: its section line
    // and its key lines, byte for byte, each with its line break. Empty when
    // there is no such section.
    QByteArray sectionText(const QString& section) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;

    // Replaces the key's line where it stands, or adds the key at the end of
    // its section, or adds the section with the key at the end of the file.
    // Names are written without blanks around them, so what is written is
    // found again; the value is cut at its first line break.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes every line of the key in the section.
    void removeKey(const QString& section, const QString& key);
    // Removes the line of every section of that name and all their keys.
    void eraseSection(const QString& section);
    // The section whose first line names it `from` with exactly that case
    // becomes `to`: that line and the lines of its twin sections. False when
    // no such section exists.
    bool renameSection(const QString& from, const QString& to);
    // Adds text (whole lines) at the end of the file, its lines ending CR LF.
    void appendText(const QByteArray& text);

    const QByteArray& bytes() const { return m_text; }
    // Writes the whole file with a safe replace; throws FileWriteError.
    void save(const QString& path) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        qsizetype begin = 0;
        qsizetype contentEnd = 0; // before the line break
        qsizetype end = 0;        // after the line break
        Kind kind = Kind::Other;
        QString name;             // section or key name
        qsizetype valueBegin = 0; // key lines: the trimmed value
        qsizetype valueEnd = 0;
    };
    struct Section {
        qsizetype header = 0;  // index of its section line
        qsizetype lineEnd = 0; // index after its last line
    };

    void parse();
    void parseLine(Line& line) const;
    const Section* findSection(const QString& name) const;
    const Line* findKey(const Section& section, const QString& key) const;
    QString decodeValue(const Line& line) const;
    QByteArrayView content(const Line& line) const; // without the line break
    QByteArrayView whole(const Line& line) const;
    void replaceLines(qsizetype first, qsizetype last, const QByteArray& with);
    void endWithLineBreak();

    Quotes m_quotes;
    QByteArray m_text;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
};
