#pragma once

// What the Account manager needs from the main window.
class AccountManagerHost {
public:
    virtual ~AccountManagerHost() = default;

    // The main window's advanced mode as last applied; the dialog starts in it.
    virtual bool advancedMode() const = 0;
    // Arms the main window's server-list timer (`updatetimer`); the update
    // dialog then opens on top of the Account manager.
    virtual void armServerListUpdate() = 0;
};
