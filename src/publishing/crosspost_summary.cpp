/*
 * Builds the closing message of a crosspost run from its outcome. When every blog took the entry,
 * the message is a single heading with a list. Otherwise it holds groups for taken, refused and
 * untried blogs, each item indented four spaces and ended with CRLF, and closes with a note that
 * the entry stays.
 */
#include "publishing/crosspost_summary.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");

QString group(const QString& heading, const QStringList& blogs)
{
    QString text = heading + LineBreak;
    for (const QString& blog : blogs)
        text += QStringLiteral("    ") + blog + LineBreak;
    return text;
}
} // namespace

QString crosspostTarget(const QString& blogName, const QString& accountName)
{
    // Example: blog "Notes" on account "home" gives "Notes (home)".
    return blogName + QStringLiteral(" (") + accountName + QStringLiteral(")");
}

QString crosspostSummary(const CrosspostOutcome& outcome)
{
    // allTook is also true when took is empty and nothing else is listed, as after no rows; the
    // message is then only the heading.
    if (outcome.allTook())
        return group(QStringLiteral("The entry was posted to every blog:"), outcome.took);
    QString text = outcome.took.isEmpty() ? QStringLiteral("No blog took the entry.") + LineBreak
                                          : group(QStringLiteral("Posted to:"), outcome.took);
    // The leading LineBreak leaves a blank line between groups. Example: "Posted to:\r\n    A
    // (x)\r\n\r\nRefused by:\r\n    B (y): reason\r\n".
    if (!outcome.refused.isEmpty())
        text += LineBreak + group(QStringLiteral("Refused by:"), outcome.refused);
    if (!outcome.notTried.isEmpty())
        text += LineBreak + group(QStringLiteral("Not tried:"), outcome.notTried);
    return text + LineBreak +
           QStringLiteral("The entry stays in the editor, so that you can post it again.");
}
