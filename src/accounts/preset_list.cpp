/*
 * Reads and writes the crosspost preset list, a UTF-8 text file in which each PresetRow takes six
 * lines in a row: blog name, server address, blog id, account name, tick word and path. Parsing
 * splits the bytes at any kind of line break and groups the lines by six; writing puts the fields
 * out in the same order, each line ended by CR LF.
 */
#include "accounts/preset_list.h"

#include "core/file_write_error.h"
#include "shell/data_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {
constexpr int LinesPerRow = 6;
const QString Ticked = QStringLiteral("true");
const QString Unticked = QStringLiteral("false");

QStringList fileLines(const QByteArray& bytes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // CR LF, lone CR and lone LF all end a line; CR LF is tried first, so a CR LF break yields no
    // empty line between its two characters.
    QStringList lines = QString::fromUtf8(bytes).split(lineBreak);
    // The break that ends the last line starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString oneLine(const QString& value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(value).replace(lineBreak, QStringLiteral(" "));
}
} // namespace

QString presetListPath()
{
    return dataFolder() + QStringLiteral("presetlist.slv");
}

QList<PresetRow> parsePresetList(const QByteArray& bytes)
{
    const QStringList lines = fileLines(bytes);
    QList<PresetRow> rows;
    for (qsizetype first = 0; first < lines.size(); first += LinesPerRow) {
        const auto line = [&](int index) { return lines.value(first + index); };
        // Only lower-case "true" ticks a row; "True" or "1" read as unticked.
        rows.append({line(0), line(1), line(2), line(3), line(4) == Ticked, line(5)});
    }
    return rows;
}

QByteArray presetListText(const QList<PresetRow>& rows)
{
    QString text;
    for (const PresetRow& row : rows) {
        // Same order as the indices in parsePresetList, so a written file reads back to equal rows
        // when no value holds a line break.
        const QString lines[LinesPerRow] = {row.blogName,
                                            row.serverAddress,
                                            row.blogId,
                                            row.accountName,
                                            row.ticked ? Ticked : Unticked,
                                            row.path};
        for (const QString& line : lines)
            text += oneLine(line) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QList<PresetRow> readPresetList(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty list, the same as a file with no rows.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parsePresetList(file.readAll());
}

void writePresetList(const QString& path, const QList<PresetRow>& rows)
{
    writeWholeFile(path, presetListText(rows));
}
