/*
 * Splits a client's content at the first <title> element with at least one character, matched
 * case-insensitively and across lines, and joins a post back with its title element first.
 */
#include "post_content.h"

#include <QRegularExpression>

void PostContent::split(const QString& content, QString* title, QString* body)
{
    static const QRegularExpression titleElement(
        QStringLiteral("<title>(.+?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = titleElement.match(content);
    if (!match.hasMatch()) {
        title->clear();
        *body = content;
        return;
    }
    *title = match.captured(1);
    *body = content.left(match.capturedStart()) + content.mid(match.capturedEnd());
}

QString PostContent::join(const SandboxPost& post)
{
    return "<title>" + post.title + "</title>" + post.body;
}
