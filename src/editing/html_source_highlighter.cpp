/*
 * Colours HTML source one line at a time in three regular-expression passes and then a comment
 * pass. The comment pass's block state carries an unclosed comment into the next line. A later
 * pass overwrites earlier colours on the same characters.
 */
#include "editing/html_source_highlighter.h"

#include <QRegularExpression>

namespace {
enum BlockState { Plain = 0, InComment = 1 };

QTextCharFormat colour(const QColor& foreground)
{
    QTextCharFormat format;
    format.setForeground(foreground);
    return format;
}
} // namespace

HtmlSourceHighlighter::HtmlSourceHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void HtmlSourceHighlighter::highlightBlock(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z!][^<>]*>"));
    static const QRegularExpression value(QStringLiteral("\"[^\"<>]*\""));
    static const QRegularExpression templateTag(QStringLiteral("<\\$[^<>]*\\$>"));
    const auto apply = [this, &text](const QRegularExpression& pattern, const QColor& foreground) {
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), colour(foreground));
        }
    };
    apply(tag, QColor(0x1a, 0x4f, 0x9c));
    apply(value, QColor(0x9c, 0x2a, 0x1a));
    apply(templateTag, QColor(0x8a, 0x1a, 0x9c));
    colourComments(text);
}

void HtmlSourceHighlighter::colourComments(const QString& text)
{
    const QTextCharFormat grey = colour(Qt::darkGray);
    // Inside an open comment the grey starts at column 0; otherwise it starts at the first "<!--",
    // and -1 skips the loop.
    qsizetype start = previousBlockState() == InComment ? 0 : text.indexOf(QLatin1String("<!--"));
    setCurrentBlockState(Plain);
    while (start >= 0) {
        const qsizetype end = text.indexOf(QLatin1String("-->"), start);
        if (end < 0) {
            setFormat(int(start), int(text.size() - start), grey);
            // A changed block state makes the highlighter also rehighlight the following line.
            setCurrentBlockState(InComment);
            return;
        }
        // Example: "a<!--b-->c" gives start 1 and end 6, so 8 characters are grey, through "-->".
        setFormat(int(start), int(end + 3 - start), grey);
        start = text.indexOf(QLatin1String("<!--"), end + 3);
    }
}
