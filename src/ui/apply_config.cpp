/*
 * Applies a read configuration to the main window. showMode comes first, then the stored font and
 * size positions, then the accounts menus rebuilt from servers.ini, and finally activeservers.dat
 * rewritten from it.
 */
#include "ui/apply_config.h"

#include "accounts/active_servers.h"
#include "accounts/server_catalogue.h"
#include "core/file_write_error.h"
#include "editing/font_lists.h"
#include "platform/prompter.h"
#include "shell/mode_switch.h"
#include "shell/readconfig.h"
#include "shell/run_config.h"
#include "ui/accounts_menus.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"

#include <QAction>

namespace {
// The menus list every entry of servers.ini; `hideServers` is the stored setting.
void rebuildAccountsMenus(AccountsMenus& menus, const RunConfig& config)
{
    const ServerCatalogue catalogue;
    QList<MenuAccount> accounts;
    // When servers.ini does not exist, the list stays empty and the drop-down shows its "no active
    // accounts" line.
    if (catalogue.exists()) {
        for (const QString& name : catalogue.entries())
            accounts.append({name, catalogue.isUsable(name)});
    }
    menus.rebuild(accounts, config.activeServer, config.hideServers);
}

void rewriteActiveServers()
{
    // A failed write is reported in an error message and goes no further, so applyConfig still
    // returns normally.
    try {
        writeActiveServers(ServerCatalogue());
    } catch (const FileWriteError& error) {
        prompter().message(MessageIcon::Error, error.message());
    }
}
} // namespace

void showMode(const ConfigView& view, const RunConfig& config)
{
    switchMode(&view.window, config.advanced);
    // The controls are switched first. The look's optional toolbar fields leave the toolbar as it
    // is when they are empty.
    const ModeLook look = modeLook(config);
    view.toggleMode.setText(look.toggleModeCaption);
    view.statusBar.setPanelText(MainStatusBar::Mode, look.modePanelText);
    if (look.toolbarCaptionsShown)
        view.toolbar.setCaptionsShown(*look.toolbarCaptionsShown);
    if (look.toolbarButtonSize)
        view.toolbar.setButtonSize(*look.toolbarButtonSize);
}

void applyConfig(const ConfigView& view, const RunConfig& config)
{
    showMode(view, config);
    // When a position is not stored, the current font or size selection stays.
    if (const std::optional<int> font = storedPosition(config.defaultFont))
        view.fontLists.selectFont(*font);
    if (const std::optional<int> size = storedPosition(config.defaultSize))
        view.fontLists.selectSize(*size);
    rebuildAccountsMenus(view.accountsMenus, config);
    rewriteActiveServers();
}
