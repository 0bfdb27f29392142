/*
 * Builds the visual editor's right-click menu and opens it itself. The constructor adds actions
 * with object names, each wired to a FormatCommands call, so other code can find them through
 * entry(). An event filter on the editor turns its context-menu events into a popup of this menu.
 */
#include "editing/editor_context_menu.h"

#include "editing/format_commands.h"
#include "editing/html_editor.h"
#include "shell/mode_switch.h"

#include <QContextMenuEvent>

EditorContextMenu::EditorContextMenu(HtmlEditor& editor, FormatCommands& commands)
    : QMenu(&editor)
    , m_editor(editor)
{
    setObjectName("editorpopup");
    addCommand(commands, "copy2", "Copy", EditCommand::Copy);
    addCommand(commands, "cut2", "Cut", EditCommand::Cut);
    addCommand(commands, "paste2", "Paste", EditCommand::Paste);
    addSeparator();
    addCommand(commands, "selectall2", "Select all", EditCommand::SelectAll);
    connect(addEntry("clearselection1", "Clear selection"), &QAction::triggered, &commands,
            &FormatCommands::deleteSelection);
    addSeparator();
    addCommand(commands, "undo2", "Undo", EditCommand::Undo);
    addCommand(commands, "redo2", "Redo", EditCommand::Redo);
    addSeparator();
    // Enabled and carried out by the publishing side while a post is edited.
    QAction* newPost = addEntry("changeeditposttonewpost1", "Change edit post to new post");
    newPost->setEnabled(false);
    markAdvanced(newPost);
    // The menu is shown only through this filter; without it a right click in the editor never
    // opens it.
    editor.installEventFilter(this);
}

QAction* EditorContextMenu::addEntry(const char* name, const QString& caption)
{
    QAction* action = addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void EditorContextMenu::addCommand(FormatCommands& commands, const char* name,
                                   const QString& caption, EditCommand command)
{
    // Because commands is the connection's context, the connection ends when that object is
    // destroyed, so the captured reference is never used after it.
    connect(addEntry(name, caption), &QAction::triggered, &commands,
            [&commands, command] { commands.run(command); });
}

QAction* EditorContextMenu::entry(const QString& name) const
{
    // Each action from addAction here has this menu as its parent, which is why a direct-children
    // search finds it; a name used twice returns only one of them.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool EditorContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_editor && event->type() == QEvent::ContextMenu) {
        popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Returning true keeps the editor from handling the event as well.
        return true;
    }
    return QMenu::eventFilter(watched, event);
}
