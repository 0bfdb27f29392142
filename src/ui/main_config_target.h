/*
 * Declares the ConfigTarget for the main window, which readconfig and "Toggle mode" drive. Each
 * override forwards to one part of the window.
 */
#pragma once

#include "shell/config_target.h"

class Tfrm_main;

// The parts of the main window that readconfig and "Toggle mode" change.
class MainConfigTarget : public ConfigTarget {
public:
    // Only a reference is kept, so the window must outlive this target.
    explicit MainConfigTarget(Tfrm_main& window);

    void applyMode(bool advanced) override;
    void setToggleModeCaption(const QString& caption) override;
    void setModePanelText(const QString& text) override;
    void setToolbarCaptionsShown(bool shown) override;
    void setToolbarButtonSize(const QSize& size) override;
    void selectFontPosition(int position) override;
    void selectSizePosition(int position) override;
    void rebuildAccountsMenus(const QString& activeServer, const QString& hideServers) override;
    void writeActiveServers() override;
    // Reads the start-up sequence's phase flag.
    bool startupPhase() const override;
    // Forwarded to the start-up sequence as its config-read step.
    void armStartupTimer() override;

private:
    Tfrm_main& m_window;
};
