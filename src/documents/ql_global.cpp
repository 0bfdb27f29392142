#include "documents/ql_global.h"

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

QString snippettitle(const QString& content)
{
    return striptags(content).left(45);
}

QString contenttitle(const QString& content)
{
    const qsizetype end = content.indexOf(TitleEnd);
    if (end >= 0)
        return content.left(end).remove(TitleStart);
    if (content.contains(TitleStart))
        return content;
    return striptags(content).left(24);
}
