#pragma once

#include <QString>
#include <optional>

// The editing commands the editor runs, known to the rest of the program by
// their DECMD_ names.
enum class EditCommand {
    Bold,
    Italic,
    Underline,
    JustifyLeft,
    JustifyCenter,
    JustifyRight,
    UnorderList,
    OrderList,
    Indent,
    Outdent,
    RemoveFormat,
    SetForeColor,
    SetBackColor,
    SetFontName,
    SetFontSize,
    Hyperlink,
    Image,
    Copy,
    Cut,
    Paste,
    SelectAll,
    Delete,
    Undo,
    Redo,
    FindText,
};

// "DECMD_BOLD" and so on.
QString editCommandName(EditCommand command);
std::optional<EditCommand> editCommandByName(const QString& name);
// The page's own editing command that carries it out; empty for the commands
// that open one of the editor's dialogs.
QString pageCommand(EditCommand command);
