#include "documents/ql_global.h"

#include "documents/post_categories.h"

#include <QTextBoundaryFinder>

namespace {
const QString TitleStart = QStringLiteral("<title>");
const QString TitleEnd = QStringLiteral("</title>");
} // namespace

QString striptags(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    bool inTag = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            plain.append(c);
    }
    return plain;
}

QString firstCharacters(const QString& text, int count)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count && end < text.size(); ++i)
        end = characters.toNextBoundary();
    return text.left(end);
}

QString snippettitle(const QString& content)
{
    return firstCharacters(striptags(withoutCategoryRun(content)), 45);
}

QString contenttitle(const QString& content)
{
    const qsizetype end = content.indexOf(TitleEnd);
    if (end >= 0)
        return content.left(end).remove(TitleStart);
    if (content.contains(TitleStart))
        return content;
    return firstCharacters(striptags(withoutCategoryRun(content)), 24);
}
