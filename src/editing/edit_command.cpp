/*
 * Maps each EditCommand to its DECMD_ name and to the page's own editing command through one
 * constant table. Each row sits at its command's enum value, so a lookup by command is a direct
 * index, while a lookup by name walks the rows in order. A static_assert refuses to compile a
 * table whose order or length no longer matches the enum.
 */
#include "editing/edit_command.h"

#include <array>

namespace {

struct CommandEntry {
    EditCommand command;
    const char* name;
    const char* pageCommand;
};

constexpr std::array<CommandEntry, 25> commands{{
    {EditCommand::Bold, "DECMD_BOLD", "bold"},
    {EditCommand::Italic, "DECMD_ITALIC", "italic"},
    {EditCommand::Underline, "DECMD_UNDERLINE", "underline"},
    {EditCommand::JustifyLeft, "DECMD_JUSTIFYLEFT", "justifyLeft"},
    {EditCommand::JustifyCenter, "DECMD_JUSTIFYCENTER", "justifyCenter"},
    {EditCommand::JustifyRight, "DECMD_JUSTIFYRIGHT", "justifyRight"},
    {EditCommand::UnorderList, "DECMD_UNORDERLIST", "insertUnorderedList"},
    {EditCommand::OrderList, "DECMD_ORDERLIST", "insertOrderedList"},
    {EditCommand::Indent, "DECMD_INDENT", "indent"},
    {EditCommand::Outdent, "DECMD_OUTDENT", "outdent"},
    {EditCommand::RemoveFormat, "DECMD_REMOVEFORMAT", "removeFormat"},
    {EditCommand::SetForeColor, "DECMD_SETFORECOLOR", "foreColor"},
    {EditCommand::SetBackColor, "DECMD_SETBACKCOLOR", "backColor"},
    {EditCommand::SetFontName, "DECMD_SETFONTNAME", "fontName"},
    {EditCommand::SetFontSize, "DECMD_SETFONTSIZE", "fontSize"},
    {EditCommand::Hyperlink, "DECMD_HYPERLINK", ""},
    {EditCommand::Image, "DECMD_IMAGE", ""},
    {EditCommand::Copy, "DECMD_COPY", "copy"},
    {EditCommand::Cut, "DECMD_CUT", "cut"},
    {EditCommand::Paste, "DECMD_PASTE", "paste"},
    {EditCommand::SelectAll, "DECMD_SELECTALL", "selectAll"},
    {EditCommand::Delete, "DECMD_DELETE", "delete"},
    {EditCommand::Undo, "DECMD_UNDO", "undo"},
    {EditCommand::Redo, "DECMD_REDO", "redo"},
    {EditCommand::FindText, "DECMD_FINDTEXT", ""},
}};

// Holds only if row i carries the command whose value is i for every row, and FindText, the last
// enumerator, is the last row. A new command needs its row at its enum position, and the array's
// declared size must grow with it.
constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < commands.size(); ++i) {
        if (static_cast<size_t>(commands[i].command) != i)
            return false;
    }
    return commands.size() == static_cast<size_t>(EditCommand::FindText) + 1;
}
static_assert(inEnumOrder(), "the table is indexed by EditCommand");

const CommandEntry& entry(EditCommand command)
{
    return commands[static_cast<size_t>(command)];
}

} // namespace

QString editCommandName(EditCommand command)
{
    return QString::fromLatin1(entry(command).name);
}

// The comparison is case-sensitive, so "decmd_bold" or any unknown name gives nullopt.
std::optional<EditCommand> editCommandByName(const QString& name)
{
    for (const CommandEntry& candidate : commands) {
        if (name == QLatin1String(candidate.name))
            return candidate.command;
    }
    return std::nullopt;
}

QString pageCommand(EditCommand command)
{
    return QString::fromLatin1(entry(command).pageCommand);
}
