#include "documents/ql_global.h"

#include "documents/post_categories.h"

#include <QTextBoundaryFinder>

namespace {
const QString TitleStart = QStringLiteral("<title>");
const QString TitleEnd = QStringLiteral("</title>");
} // namespace

QString striptags(const QString& text)
{
    QString plain(text.size(), Qt::Uninitialized);
    QChar* out = plain.data();
    bool inTag = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            *out++ = c;
    }
    plain.truncate(out - plain.constData());
    return plain;
}

QString firstCharacters(const QString& text, int count)
{
    // Finding boundaries costs in proportion to the text, and titles are cut
    // from whole posts: look at a prefix, widened until the last boundary
    // needed lies inside it. A boundary short of the prefix's end is one of
    // the whole text too, as it depends only on what comes before it and the
    // one code unit after.
    for (qsizetype window = qsizetype(count) * 4 + 16;; window *= 2) {
        const QString prefix = text.left(window);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, prefix);
        qsizetype end = 0;
        for (int i = 0; i < count && end < prefix.size(); ++i)
            end = characters.toNextBoundary();
        if (end < prefix.size() || prefix.size() == text.size())
            return text.left(end);
    }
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
