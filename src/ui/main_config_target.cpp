/*
 * Forwards each ConfigTarget call to the part of Tfrm_main that shows it: the mode switch, the
 * menu, the status bar, the toolbar, the font lists, the accounts menus and the start-up sequence.
 * It holds only a reference to the window and keeps no state of its own, so the calls can come in
 * any order.
 */
#include "ui/main_config_target.h"

#include "editing/editor_host.h"
#include "editing/font_lists.h"
#include "shell/mode_switch.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/ql_main.h"
#include "ui/startup_sequence.h"

#include <QAction>

MainConfigTarget::MainConfigTarget(Tfrm_main& window)
    : m_window(window)
{
}

void MainConfigTarget::applyMode(bool advanced)
{
    switchMode(&m_window, advanced);
}

void MainConfigTarget::setToggleModeCaption(const QString& caption)
{
    // The action is looked up by object name on every call.
    m_window.mainMenu().action("togglemode1")->setText(caption);
}

void MainConfigTarget::setModePanelText(const QString& text)
{
    m_window.mainStatusBar().setPanelText(MainStatusBar::Mode, text);
}

void MainConfigTarget::setToolbarCaptionsShown(bool shown)
{
    m_window.mainToolbar().setCaptionsShown(shown);
}

void MainConfigTarget::setToolbarButtonSize(const QSize& size)
{
    m_window.mainToolbar().setButtonSize(size);
}

void MainConfigTarget::selectFontPosition(int position)
{
    // The stored position goes to the editor's font list unchanged.
    m_window.editorHost().fontLists()->selectFont(position);
}

void MainConfigTarget::selectSizePosition(int position)
{
    m_window.editorHost().fontLists()->selectSize(position);
}

void MainConfigTarget::rebuildAccountsMenus(const QString& activeServer,
                                            const QString& hideServers)
{
    // Rebuilding and writing are left to the window, which owns the accounts menus.
    m_window.rebuildAccountsMenus(activeServer, hideServers);
}

void MainConfigTarget::writeActiveServers()
{
    m_window.writeActiveServers();
}

bool MainConfigTarget::startupPhase() const
{
    return m_window.startup().startupPhase();
}

void MainConfigTarget::armStartupTimer()
{
    // Tells the start-up sequence that the configuration has been read.
    m_window.startup().configRead();
}
