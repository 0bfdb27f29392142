#pragma once

#include <QSyntaxHighlighter>

// Colours HTML source as it is typed: tags, their quoted values, the
// template's own tags (<$...$>) and comments, which may span lines.
class HtmlSourceHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit HtmlSourceHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    void colourComments(const QString& text);
};
