/*
 * Connects menu, toolbar and font-list actions to one FormatCommands object on the visual editor.
 * Three tables pair object names with EditCommands, and each of those actions runs
 * FormatCommands::run with its command. Other entries go to dedicated methods, heading1 to
 * heading6 go to heading(level), and print and preview go straight to the editor. FormatCommands
 * is the context of every binding, so all of them end when it is destroyed. It is parented to the
 * editor, and the returned context menu receives the same commands object.
 */
#include "ui/format_wiring.h"

#include "editing/editor_context_menu.h"
#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_toolbar.h"
#include "editing/font_lists.h"
#include "editing/format_commands.h"
#include "editing/html_editor.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QMenu>

namespace {
// Pairs an action's object name with the editor command that the action runs.
struct CommandEntry {
    const char* name;
    EditCommand command;
};

// Main menu entries that run one of the editor's commands as it stands.
constexpr CommandEntry menuCommands[] = {
    {"bold1", EditCommand::Bold},
    {"italics1", EditCommand::Italic},
    {"underline1", EditCommand::Underline},
    {"alignleft1", EditCommand::JustifyLeft},
    {"aligncenter1", EditCommand::JustifyCenter},
    {"alignright1", EditCommand::JustifyRight},
    {"bulletedlist1", EditCommand::UnorderList},
    {"numberedlist1", EditCommand::OrderList},
    {"indenttext1", EditCommand::Indent},
    {"unindenttext1", EditCommand::Outdent},
    {"removeformatting1", EditCommand::RemoveFormat},
    {"hyperlink1", EditCommand::Hyperlink},
    {"image1", EditCommand::Image},
    {"copy1", EditCommand::Copy},
    {"cut1", EditCommand::Cut},
    {"paste1", EditCommand::Paste},
    {"selectall1", EditCommand::SelectAll},
    {"undo1", EditCommand::Undo},
    {"redo1", EditCommand::Redo},
    {"find1", EditCommand::FindText},
};

// Editor toolbar buttons that do the same.
constexpr CommandEntry toolbarCommands[] = {
    {"boldbutton", EditCommand::Bold},
    {"italicsbutton", EditCommand::Italic},
    {"underlinebutton", EditCommand::Underline},
    {"bulletlistbutton", EditCommand::UnorderList},
    {"numberlistbutton", EditCommand::OrderList},
    {"imagebutton", EditCommand::Image},
};

// These entries live in the toolbar's align drop-down and are looked up inside alignMenu by object
// name.
constexpr CommandEntry alignCommands[] = {
    {"alignleft", EditCommand::JustifyLeft},
    {"aligncenter", EditCommand::JustifyCenter},
    {"alignright", EditCommand::JustifyRight},
};

// Command is either a member-function pointer of FormatCommands or a lambda. The commands object
// is the context, so the connection ends with it.
template <typename Command> void bind(QAction* action, FormatCommands* commands, Command command)
{
    QObject::connect(action, &QAction::triggered, commands, command);
}

void bindCommand(QAction* action, FormatCommands* commands, EditCommand command)
{
    // The command is captured by value, so each action keeps its own.
    bind(action, commands, [commands, command] { commands->run(command); });
}

void connectMenu(MainMenu& menu, FormatCommands* commands, HtmlEditor* editor)
{
    for (const CommandEntry& entry : menuCommands)
        bindCommand(menu.action(entry.name), commands, entry.command);
    bind(menu.action("deleteselection1"), commands, &FormatCommands::deleteSelection);
    bind(menu.action("rawhtml1"), commands, &FormatCommands::insertRawHtml);
    bind(menu.action("comment1"), commands, &FormatCommands::insertComment);
    bind(menu.action("embeddedobject1"), commands, &FormatCommands::insertEmbeddedObject);
    // Print and preview are connected to the editor itself rather than to FormatCommands.
    QObject::connect(menu.action("print1"), &QAction::triggered, editor, &HtmlEditor::print);
    QObject::connect(menu.action("printpreview1"), &QAction::triggered, editor,
                     &HtmlEditor::printPreview);
}

void connectToolbar(EditorToolbar& toolbar, FormatCommands* commands)
{
    for (const CommandEntry& entry : toolbarCommands)
        bindCommand(toolbar.item(entry.name), commands, entry.command);
    for (const CommandEntry& entry : alignCommands)
        bindCommand(toolbar.alignMenu()->findChild<QAction*>(entry.name), commands, entry.command);
    // For example, "heading3" runs heading(3).
    for (int level = 1; level <= 6; ++level) {
        bind(toolbar.headingMenu()->findChild<QAction*>(QStringLiteral("heading%1").arg(level)),
             commands, [commands, level] { commands->heading(level); });
    }
    // Both colour buttons share chooseColor and differ only in the command they pass.
    bind(toolbar.item("textcolorbutton"), commands,
         [commands] { commands->chooseColor(EditCommand::SetForeColor); });
    bind(toolbar.item("backgroundcolorbutton"), commands,
         [commands] { commands->chooseColor(EditCommand::SetBackColor); });
    bind(toolbar.item("linkbutton"), commands, &FormatCommands::insertLink);
    bind(toolbar.item("rawhtmlbutton"), commands, &FormatCommands::insertRawHtml);
    bind(toolbar.item("commentbutton"), commands, &FormatCommands::insertComment);
}
} // namespace

EditorContextMenu* connectFormatCommands(MainMenu& menu, EditorHost& host)
{
    HtmlEditor* editor = host.editor();
    FontLists* lists = host.fontLists();
    // Parented to the editor, the commands object is freed together with it.
    auto* commands = new FormatCommands(*editor, *lists, editor);
    connectMenu(menu, commands, editor);
    connectToolbar(*host.panel()->toolbar(), commands);
    // Choices in the font and size lists go to the same commands object as the menus.
    QObject::connect(lists, &FontLists::fontChosen, commands, &FormatCommands::chooseFont);
    QObject::connect(lists, &FontLists::sizeChosen, commands, &FormatCommands::chooseSize);
    // The context menu is given the editor and the same commands object.
    return new EditorContextMenu(*editor, *commands);
}
