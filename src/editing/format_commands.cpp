/*
 * Carries out the menu and toolbar commands on HtmlEditor, with FontLists kept in step with font
 * and size choices. The markup comes from the format_rules functions. Dialogs are parented to the
 * editor's window, and simple prompts and warnings go through prompter().
 */
#include "editing/format_commands.h"

#include "editing/font_lists.h"
#include "editing/format_rules.h"
#include "editing/html_editor.h"
#include "editing/ql_embed.h"
#include "editing/ql_hyperlink.h"
#include "platform/prompter.h"

#include <QComboBox>

FormatCommands::FormatCommands(HtmlEditor& editor, FontLists& lists, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
    , m_lists(lists)
{
}

QWidget* FormatCommands::dialogParent() const
{
    return m_editor.window();
}

void FormatCommands::run(EditCommand command)
{
    m_editor.runCommand(command);
}

void FormatCommands::heading(int level)
{
    const QString html = headingHtml(level, m_editor.selectedText());
    if (!html.isEmpty())
        m_editor.insertHtml(html);
}

void FormatCommands::chooseColor(EditCommand kind)
{
    // This is a reference to the member, so the choice is remembered per kind. Any kind other than
    // SetBackColor uses the text colour.
    QColor& last = kind == EditCommand::SetBackColor ? m_backgroundColor : m_textColor;
    const std::optional<QColor> chosen = prompter().color(last);
    if (!chosen)
        return;
    last = *chosen;
    // QColor::name gives "#rrggbb".
    m_editor.runCommand(kind, chosen->name());
}

void FormatCommands::chooseFont(const QString& name)
{
    m_editor.runCommand(EditCommand::SetFontName, name);
    // findText gives -1 for a name not in the list, which leaves the list with no selection.
    m_lists.fontList()->setCurrentIndex(m_lists.fontList()->findText(name));
    // The size applied with a new font is whatever the size list shows. With "12" showing, this
    // runs SetFontSize with 3.
    applySize(m_lists.sizeList()->currentText());
}

void FormatCommands::chooseSize(const QString& pointSize)
{
    applySize(pointSize);
    m_lists.sizeList()->setCurrentIndex(m_lists.sizeList()->findText(pointSize));
}

void FormatCommands::applySize(const QString& pointSize)
{
    bool isNumber = false;
    const int points = pointSize.toInt(&isNumber);
    // Text that is not an integer applies nothing. For example, "14" gives HTML size 4.
    if (isNumber)
        m_editor.runCommand(EditCommand::SetFontSize, QString::number(htmlFontSize(points)));
}

void FormatCommands::insertLink()
{
    const QString text = m_editor.selectedText();
    // A selection that already holds a link goes to the editor's own hyperlink dialog through
    // runCommand. Otherwise a new anchor is built from the dialog's fields.
    if (holdsLink(m_editor.selectedHtml())) {
        m_editor.runCommand(EditCommand::Hyperlink);
        return;
    }
    Tfrm_hyperlink dialog(dialogParent());
    dialog.offer(text);
    if (dialog.exec() == QDialog::Accepted)
        m_editor.insertHtml(anchorHtml(dialog.fields()));
}

void FormatCommands::insertRawHtml()
{
    const std::optional<QString> html = prompter().input({QStringLiteral("Html code"), {}, {}});
    if (html && !html->isEmpty())
        m_editor.insertHtml(*html);
}

void FormatCommands::insertComment()
{
    const std::optional<QString> text = prompter().input({QStringLiteral("Comment"), {}, {}});
    if (text && !text->isEmpty())
        m_editor.insertHtml(commentHtml(*text));
}

void FormatCommands::insertEmbeddedObject()
{
    Tfrm_embed dialog(dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The reminder comes also when the editor could not take the element
    // (an object was selected).
    m_editor.insertHtml(dialog.resultText());
    prompter().message(
        MessageIcon::Warning,
        QStringLiteral("Make sure you upload the file you have embedded to your server."));
}

void FormatCommands::deleteSelection()
{
    if (prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to clear this selection?"),
                           MessageButtons::YesNo) == Answer::Yes)
        m_editor.runCommand(EditCommand::Delete);
}
