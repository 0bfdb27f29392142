/*
 * Builds HTML source by putting tags around the selected template text. The selection is inserted
 * unescaped because it already is source text. Only the values placed inside attribute quotes are
 * escaped.
 */
#include "editing/template_markup.h"

#include <QStringList>

namespace {
QString wrapped(const QString& open, const QString& selection, const QString& close)
{
    return open + selection + close;
}

QString attribute(QString value)
{
    // "&" is replaced first, so the "&quot;" added next is not escaped again. For example, Tom &
    // "Jo" becomes Tom &amp; &quot;Jo&quot;.
    value.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return value;
}

QString list(const QString& tag, const QString& selection)
{
    QString items;
    // Every line becomes an item, empty lines included: "a\nb" gives "<li>a</li>\n<li>b</li>\n".
    // An empty selection gives one empty item, and a trailing newline gives an empty last item.
    for (const QString& line : selection.split(QLatin1Char('\n')))
        items += QStringLiteral("<li>%1</li>\n").arg(line);
    // The two-argument arg fills %1 and %2 in one pass, so a "%" inside the items is not read as a
    // placeholder.
    return QStringLiteral("<%1>\n%2</%1>").arg(tag, items);
}

QString aligned(const char* side, const QString& selection)
{
    return wrapped(QStringLiteral("<div style=\"text-align: %1;\">").arg(QLatin1String(side)),
                   selection, QStringLiteral("</div>"));
}
} // namespace

QString wrapInMarkup(TemplateMarkup markup, const QString& selection)
{
    switch (markup) {
    case TemplateMarkup::Bold:
        return wrapped(QStringLiteral("<b>"), selection, QStringLiteral("</b>"));
    case TemplateMarkup::Italic:
        return wrapped(QStringLiteral("<i>"), selection, QStringLiteral("</i>"));
    case TemplateMarkup::Underline:
        return wrapped(QStringLiteral("<u>"), selection, QStringLiteral("</u>"));
    case TemplateMarkup::AlignLeft:
        return aligned("left", selection);
    case TemplateMarkup::AlignCenter:
        return aligned("center", selection);
    case TemplateMarkup::AlignRight:
        return aligned("right", selection);
    case TemplateMarkup::BulletList:
        return list(QStringLiteral("ul"), selection);
    case TemplateMarkup::NumberList:
        return list(QStringLiteral("ol"), selection);
    }
    // Reached only for a value outside the enumerators; the selection is returned unwrapped.
    return selection;
}

QString wrapInLink(const QString& address, const QString& selection)
{
    return wrapped(QStringLiteral("<a href=\"%1\">").arg(attribute(address)), selection,
                   QStringLiteral("</a>"));
}

QString wrapInFont(const QString& family, const QString& selection)
{
    return wrapped(QStringLiteral("<font face=\"%1\">").arg(attribute(family)), selection,
                   QStringLiteral("</font>"));
}
