#pragma once

#include "shell/main_commands.h"

class QPlainTextEdit;

// What the start-up sequence needs from the main window on top of its shared
// commands: the editing area, the settings and the first-run welcome.
class StartupHost : public MainCommands {
public:
    // Fills the font list, the font menu and the size menu.
    virtual void fillFontLists() = 0;
    // The hidden plain-text scratch buffer `txt_editor`.
    virtual QPlainTextEdit& sourceBuffer() = 0;
    // Makes `html` the visual editor's document.
    virtual void setDocumentHtml(const QString& html) = 0;
    // Puts the empty document into the visual editor, marked as not modified.
    virtual void newEmptyDocument() = 0;
    // Lets the visual editor load the web page at `address` as the document.
    virtual void loadDocumentAddress(const QString& address) = 0;
    // Sets the text of the title field.
    virtual void setTitleText(const QString& title) = 0;
    // Shows the "What is a blog?" window modally.
    virtual void showWelcome() = 0;
};
