/*
 * Puts a title line in front of an entry unless the entry already contains it, and returns the
 * entry with the title to show.
 */
#include "publishing/title_line.h"

#include "documents/ql_global.h"

#include <QRegularExpression>

namespace {
bool hasLine(const QString& text, const QString& line)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // A line must match the candidate exactly. Any break style splits lines, so "a\r\nb" and
    // "a\nb" both give "a" and "b".
    return text.split(lineBreak).contains(line);
}
} // namespace

TitledEntry withTitleLine(const QString& entry, const QString& title, const QString& titleStart,
                          const QString& titleEnd)
{
    // When the line is already there, the title keeps its tags.
    if (hasLine(entry, titleStart + title + titleEnd))
        return {entry, title};
    const QString plainTitle = striptags(title);
    if (plainTitle.isEmpty())
        return {entry, plainTitle};
    return {titleStart + plainTitle + titleEnd + QStringLiteral("\r\n") + entry, plainTitle};
}
