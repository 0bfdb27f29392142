#pragma once

#include <QString>

class QWidget;

enum class SoundMode { NoWait, Wait };

// Status bar panels that other windows write, numbered from 1.
inline constexpr int PostStatePanel = 4;
inline constexpr int LastMessagePanel = 5;

// The main window's shared commands. Dialogs and other windows take this
// interface instead of the main window itself.
class MainCommands {
public:
    virtual ~MainCommands() = default;

    // The main window as a parent for dialogs.
    virtual QWidget* dialogParent() = 0;

    // Rebuilds the article tree from the document store.
    virtual void scanarticles() = 0;
    // Fetches the recent posts of every blog of the active account.
    virtual void refreshremote() = 0;
    // Puts a new empty entry into the editor (asks about unsaved changes).
    virtual void newdocument() = 0;
    // Saves the entry in the editor as a local document.
    virtual void savedocument() = 0;
    // Makes the named catalogue entry the active account.
    virtual void setuserdetails(const QString& account) = 0;
    // Opens the Account manager and applies its result.
    virtual void accountManager() = 0;
    // True when the program may go on with a network operation.
    virtual bool confirmoffline() = 0;
    // True when the active account can be used to talk to its server.
    virtual bool accountReady() = 0;
    virtual void playeventsound(const QString& event, SoundMode mode) = 0;
    // Reads the settings store into the running program (also run after the
    // Configuration dialog and the Account manager).
    virtual void readconfig() = 0;

    // The post-state panel, the caption label above the editor and the
    // edit-post controls (the "Change edit post to new post" entry and
    // `changebutton`) at once.
    virtual void showDocumentState(const QString& panel, const QString& caption, bool editPost) = 0;
    // A panel of the main status bar, numbered from 1.
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
};
