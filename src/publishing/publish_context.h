#pragma once

#include "documents/editor_document.h"
#include "shell/main_commands.h"
#include "shell/session.h"

// What publishing works with: the window's shared commands, the session
// (the active account and the document state) and the document in the
// editor.
struct PublishContext {
    MainCommands& commands;
    Session& session;
    EditorDocument& document;
};
