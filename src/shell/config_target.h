#pragma once

#include <QSize>
#include <QString>

// What readconfig and "Toggle mode" change in the main window. The main
// window implements it; each call is one visible effect.
class ConfigTarget {
public:
    virtual ~ConfigTarget() = default;

    // Shows or hides every control tagged for advanced mode (see switchMode).
    virtual void applyMode(bool advanced) = 0;
    // The caption of the View menu's "Toggle mode" item.
    virtual void setToggleModeCaption(const QString& caption) = 0;
    // The text of the seventh status-bar panel.
    virtual void setModePanelText(const QString& text) = 0;
    // Whether the main toolbar shows captions under its pictures.
    virtual void setToolbarCaptionsShown(bool shown) = 0;
    // The size of the main toolbar's buttons; the toolbar fits itself to them.
    virtual void setToolbarButtonSize(const QSize& size) = 0;
    // Selects a position in the editor's font list or size list without
    // changing the editor's font; -1 selects nothing.
    virtual void selectFontPosition(int position) = 0;
    virtual void selectSizePosition(int position) = 0;
    // Rebuilds the accounts menu and the account drop-down from servers.ini,
    // checking the entry named activeServer; hideServers is the raw setting.
    virtual void rebuildAccountsMenus(const QString& activeServer, const QString& hideServers) = 0;
    // Rewrites activeservers.dat from servers.ini.
    virtual void writeActiveServers() = 0;
    // True while the start-up sequence runs; readconfig then arms its timer.
    virtual bool startupPhase() const = 0;
    virtual void armStartupTimer() = 0;
};
