#pragma once

#include "editing/edit_command.h"

#include <QMenu>

class FormatCommands;
class HtmlEditor;

// The menu a right click in the visual editor opens: clipboard, selection
// and undo commands, and the entry that turns an edited post into a new one.
class EditorContextMenu : public QMenu {
    Q_OBJECT
public:
    EditorContextMenu(HtmlEditor& editor, FormatCommands& commands);

    // The entry with that object name ("copy2", "clearselection1", ...).
    QAction* entry(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addEntry(const char* name, const QString& caption);
    void addCommand(FormatCommands& commands, const char* name, const QString& caption,
                    EditCommand command);

    HtmlEditor& m_editor;
};
