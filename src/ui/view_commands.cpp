/*
 * Carries out the View menu's toggles on the window's regions. Each command reads the current
 * visibility back from the widget and flips it, so the menu state never drifts from the widgets.
 * The article panel's width is kept while it is hidden and restored when it comes back.
 */
#include "ui/view_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>

ViewCommands::ViewCommands(const Regions& regions, const Items& items, QObject* parent)
    : QObject(parent)
    , m_regions(regions)
    , m_items(items)
    , m_sidePanelWidth(regions.sidePanel->width())
{
}

bool ViewCommands::fullscreen() const
{
    return m_regions.window->menuBar()->isHidden();
}

void ViewCommands::showFullscreen()
{
    // With the menu bar hidden, `restore` is true and all three regions reappear; otherwise all
    // three hide. The check marks are not touched.
    const bool restore = fullscreen();
    m_regions.window->menuBar()->setVisible(restore);
    m_regions.statusBar->setVisible(restore);
    m_regions.mainToolbar->setVisible(restore);
}

void ViewCommands::showStatusbar()
{
    const bool shown = m_regions.statusBar->isHidden();
    m_regions.statusBar->setVisible(shown);
    m_items.showStatusbar->setChecked(shown);
}

void ViewCommands::showToolbars()
{
    const bool shown = m_regions.mainToolbar->isHidden();
    m_regions.mainToolbar->setVisible(shown);
    m_items.showToolbars->setChecked(shown);
}

void ViewCommands::showArticlePanel()
{
    QWidget* panel = m_regions.sidePanel;
    const bool shown = panel->isHidden();
    // The width is recorded only when hiding, while the panel still has its real size.
    if (!shown)
        m_sidePanelWidth = panel->width();
    QSplitter* splitter = m_regions.splitter;
    panel->setVisible(shown);
    // Handle i of a splitter sits before widget i, so the handle at index + 1 is the one after the
    // panel; it hides and shows with the panel.
    splitter->handle(splitter->indexOf(panel) + 1)->setVisible(shown);
    m_items.showArticlePanel->setChecked(shown);
    if (shown) {
        // Example: splitter 1000 wide, handle 5, saved width 250 gives sizes {250, 745}. qMax
        // keeps the second size at 0 when the saved width exceeds the space.
        const int total = splitter->width() - splitter->handleWidth();
        splitter->setSizes({m_sidePanelWidth, qMax(0, total - m_sidePanelWidth)});
    }
}
