/*
 * Reads the feed reader's blog list as raw byte lines, counts the lines that already name this
 * program, and builds a copy in which this program's entry and a new closing tag replace the last
 * closing-tag line and everything after it. addToFeedDemon runs the steps in order: read, count,
 * then rebuild and write only when the count is zero. A GeneralError from reading or rebuilding
 * ends in an error box before anything is written. The success sound and message follow only a
 * write that returned.
 */
#include "integration/feeddemon_list.h"

#include "core/file_write_error.h"
#include "platform/prompter.h"
#include "shell/main_commands.h"

#include <QDir>
#include <QFile>

namespace {
// The marker has no closing quote, so it matches any app name that starts with the program's name,
// including the entry that entryLine writes.
const QByteArray kMarker = QByteArrayLiteral("<app name=\"Quillora");
const QByteArray kClosingTag = QByteArrayLiteral("</blogThis>");

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray entryLine(const QString& programPath)
{
    return "<app name=\"Quillora\" Default=\"0\"><![CDATA[" + programPath.toUtf8() + "]]></app>";
}
} // namespace

ListLines readListLines(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Checked even when open failed, since error() then holds the reason; a read error after a
    // successful open is reported the same way.
    if (file.error() != QFileDevice::NoError)
        throw GeneralError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(path), file.errorString()));
    if (bytes.isEmpty())
        throw GeneralError(
            QStringLiteral("The FeedDemon blog list \"%1\" is empty.").arg(shownPath(path)));
    // CR LF becomes LF first so it does not count as two line ends; a lone CR then ends a line
    // too. Example: "a\r\nb\rc\n" becomes "a\nb\nc" after the chop and splits into three lines.
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes.split('\n');
}

int programListings(const ListLines& lines)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const QByteArray& line) { return line.contains(kMarker); }));
}

ListLines withProgramEntry(const ListLines& lines, const QString& programPath, const QString& path)
{
    const auto closing = std::find_if(lines.rbegin(), lines.rend(), [](const QByteArray& line) {
        return line.contains(kClosingTag);
    });
    if (closing == lines.rend())
        throw GeneralError(QStringLiteral("The FeedDemon blog list \"%1\" has no line with "
                                          "</blogThis>; it was left unchanged.")
                               .arg(shownPath(path)));
    // closing.base() points one past the found line in forward order, so base() - 1 is the closing
    // line itself, and it and every later line are dropped. Example: with six lines and the tag on
    // index 4, indices 0 to 3 are kept.
    ListLines result(lines.begin(), closing.base() - 1);
    result << entryLine(programPath) << kClosingTag;
    return result;
}

void writeListLines(const QString& path, const ListLines& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    writeWholeFile(path, bytes);
}

void addToFeedDemon(MainCommands& commands, const QString& path, const QString& programPath)
{
    try {
        const ListLines lines = readListLines(path);
        const int listings = programListings(lines);
        // Each listing found gives its own sound and warning, so two listings show the warning
        // twice; the file is not touched in either case.
        for (int i = 0; i < listings; ++i) {
            commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
            prompter().message(MessageIcon::Warning,
                               QStringLiteral("Quillora is already on FeedDemon blog list"));
        }
        if (listings > 0)
            return;
        writeListLines(path, withProgramEntry(lines, programPath, path));
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    // Reached only when the write returned without throwing.
    commands.playeventsound(QStringLiteral("successound"), SoundMode::NoWait);
    prompter().message(MessageIcon::Information,
                       QStringLiteral("Quillora successfully added to FeedDemon Blog list"));
}
