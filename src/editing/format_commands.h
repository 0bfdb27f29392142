#pragma once

#include "editing/edit_command.h"

#include <QColor>
#include <QObject>

class FontLists;
class HtmlEditor;

// The formatting and insertion commands of the menus, the editor toolbar and
// the editor's context menu, carried out on the visual editor.
class FormatCommands : public QObject {
    Q_OBJECT
public:
    FormatCommands(HtmlEditor& editor, FontLists& lists, QObject* parent = nullptr);

    // One of the editor's own commands, as it stands.
    void run(EditCommand command);
    // Puts the selected text, without its formatting, into a heading of that
    // level (1-6); nothing without selected text.
    void heading(int level);
    // Asks for a colour, starting from the one chosen last for that kind
    // (SetForeColor or SetBackColor), and applies it; cancel changes nothing.
    void chooseColor(EditCommand kind);
    // Applies the font and the size selected in the size list, and selects
    // the font in the font list.
    void chooseFont(const QString& name);
    // Applies the point size as an HTML font size and selects it in the size list.
    void chooseSize(const QString& pointSize);
    // Edits the link the selection holds with the editor's own dialog, or
    // makes a new one with "Insert Hyperlink".
    void insertLink();
    void insertRawHtml();
    void insertComment();
    // Inserts the embed element built in "Insert Embedded Object", then
    // reminds the user to upload the file.
    void insertEmbeddedObject();
    // Deletes the selection once the user confirms.
    void deleteSelection();

private:
    void applySize(const QString& pointSize);
    QWidget* dialogParent() const;

    HtmlEditor& m_editor;
    FontLists& m_lists;
    // Each colour dialog starts from its own last choice, for as long as the
    // program runs.
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::black;
};
