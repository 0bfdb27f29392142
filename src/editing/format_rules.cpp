/*
 * Pure string builders that turn a point size, selected text or dialog fields into HTML fragments,
 * without touching the editor.
 */
#include "editing/format_rules.h"

#include <array>
#include <utility>

int htmlFontSize(int pointSize)
{
    // The largest point size of each HTML size.
    constexpr std::array<std::pair<int, int>, 6> limits{
        {{8, 1}, {10, 2}, {12, 3}, {14, 4}, {18, 5}, {24, 6}}};
    // The limits are checked in rising order, so the first one at or above the point size wins.
    // For example, 16 passes 8, 10, 12 and 14 and stops at 18, giving 5, while 30 passes all of
    // them and gives 7.
    for (const auto& [largest, size] : limits) {
        if (pointSize <= largest)
            return size;
    }
    return 7;
}

QString headingHtml(int level, const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<h%1>%2</h%1>").arg(QString::number(level), text.toHtmlEscaped());
}

QString commentHtml(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<!-- ") + text + QStringLiteral(" -->");
}

bool holdsLink(const QString& selectedHtml)
{
    // Upper-casing matches "a href=" in any letter case. It is a plain text search over the
    // markup.
    return selectedHtml.toUpper().contains(QLatin1String("A HREF="));
}

QString anchorHtml(const LinkFields& link)
{
    QString anchor = QStringLiteral("<a href=\"") + link.address.toHtmlEscaped() + QLatin1Char('"');
    if (link.newWindow)
        anchor += QStringLiteral(" target=\"_blank\"");
    if (!link.hoover.isEmpty())
        anchor += QStringLiteral(" title=\"") + link.hoover.toHtmlEscaped() + QLatin1Char('"');
    return anchor + QLatin1Char('>') + link.text.toHtmlEscaped() + QStringLiteral("</a>");
}

namespace {
QString alignmentText(EmbedFields::Alignment alignment)
{
    switch (alignment) {
    case EmbedFields::Alignment::Left:
        return QStringLiteral(" align=\"left\" ");
    case EmbedFields::Alignment::Center:
        return QStringLiteral(" align=\"center\" ");
    case EmbedFields::Alignment::Right:
        return QStringLiteral(" align=\"right\" ");
    case EmbedFields::Alignment::None:
        break;
    }
    return QString();
}
} // namespace

QString embedHtml(const EmbedFields& embed)
{
    // Only the exact string ".MP3" counts as sound.
    const bool sound = embed.pickedExtension == QLatin1String(".MP3");
    QString tag = QStringLiteral("<embed ") + alignmentText(embed.alignment) +
                  QStringLiteral(" src=\"") + embed.fileName.toHtmlEscaped() + QLatin1Char('"');
    if (!sound && !embed.height.isEmpty())
        tag += QStringLiteral(" height=\"") + embed.height.toHtmlEscaped() + QLatin1Char('"');
    if (!sound && !embed.width.isEmpty())
        tag += QStringLiteral(" width=\"") + embed.width.toHtmlEscaped() + QLatin1Char('"');
    tag += QStringLiteral(" showcontrols=\"false\">");
    // With no alignment the result starts " <embed  src=" (two blanks after embed). With Left it
    // starts " <embed  align="left"  src=".
    return QLatin1Char(' ') + tag + QStringLiteral("\r\n");
}
