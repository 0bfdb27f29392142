/*
 * Shows the template source in a plain text editor while keeping the loaded text exactly as given.
 * hasEdits compares the editor's text with the loaded text through templateTextToSave.
 * wrapSelection hands the selection to a markup function with its lines joined by "\n".
 */
#include "editing/template_source_edit.h"

#include "editing/html_source_highlighter.h"
#include "editing/template_text.h"

#include <QFontDatabase>

namespace {
// Paragraph and line separators are how the editor holds line breaks.
QString joinedLines(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
} // namespace

TemplateSourceEdit::TemplateSourceEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("tedit"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    new HtmlSourceHighlighter(document());
}

void TemplateSourceEdit::showSource(const QString& source)
{
    // Kept with its original "\r\n" endings, so that templateTextToSave can restore them and tell
    // an unedited text apart.
    m_loaded = source;
    m_hasSource = true;
    QString lines = source;
    // The editor shows "\n" line breaks, so "\r\n" is turned into "\n" to keep "\r" out of the
    // text.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(lines);
}

void TemplateSourceEdit::clearSource()
{
    m_loaded.clear();
    m_hasSource = false;
    clear();
}

// The raw text: the plain text would turn non-breaking spaces into spaces.
QString TemplateSourceEdit::sourceText() const
{
    // The editor holds line breaks as U+2029 even in raw text, so they are turned back into "\n".
    return joinedLines(document()->toRawText());
}

bool TemplateSourceEdit::hasEdits() const
{
    // False while no template is shown. Otherwise the text counts as edited only if what would be
    // sent differs from what was loaded.
    return m_hasSource && templateTextToSave(m_loaded, sourceText()) != m_loaded;
}

void TemplateSourceEdit::wrapSelection(const std::function<QString(const QString&)>& wrap)
{
    QTextCursor cursor = textCursor();
    // The selection's line breaks come back as U+2029. Converting them lets the list markup split
    // lines. insertText replaces the selection and leaves the cursor after the new text.
    cursor.insertText(wrap(joinedLines(cursor.selectedText())));
    setTextCursor(cursor);
}
