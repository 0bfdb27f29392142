#pragma once

class AccountsMenus;
class FontLists;
class MainStatusBar;
class MainToolbar;
class QAction;
class QWidget;
struct RunConfig;

// The parts of the main window that the settings show in.
struct ConfigView {
    QWidget& window;     // holds every control tagged for advanced mode
    QAction& toggleMode; // the View menu's `togglemode1`
    MainStatusBar& statusBar;
    MainToolbar& toolbar;
    FontLists& fontLists;
    AccountsMenus& accountsMenus;
};

// readconfig's part in the window, in its order: the mode, the stored font
// and size positions, the accounts menus rebuilt from servers.ini and
// activeservers.dat rewritten from it.
void applyConfig(const ConfigView& view, const RunConfig& config);

// Shows the mode of `config`: the advanced controls, the "Toggle mode"
// caption, the mode panel and the toolbar.
void showMode(const ConfigView& view, const RunConfig& config);
