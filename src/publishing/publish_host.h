#pragma once

#include "core/account_details.h"
#include "core/document_state.h"
#include "shell/main_commands.h"

#include <QString>

// What publishing needs from the main window: its shared commands, the active
// account, the document state, the title box, the editor and the parts of
// the window that show the post state.
class PublishHost {
public:
    virtual ~PublishHost() = default;

    virtual MainCommands& commands() = 0;

    // The active account's details; the readiness check may put a password
    // into them for the rest of the run.
    virtual AccountDetails& accountDetails() = 0;
    virtual DocumentState& documentState() = 0;

    // The text of the title box `title`.
    virtual QString titleText() const = 0;
    virtual void setTitleText(const QString& title) = 0;

    // The editor's HTML inside the body element.
    virtual QString bodyContent() = 0;
    // Marks the entry in the editor as saved.
    virtual void clearDirty() = 0;

    // A panel of the main status bar, numbered from 1.
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // The caption label `captionlabel` above the editor.
    virtual void setCaptionLabel(const QString& text) = 0;
    // The button `changebutton` beside the caption label.
    virtual void setChangeButtonVisible(bool visible) = 0;
};
