#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QSplitter;
class QWidget;

// The View menu's commands over the window's regions: full-screen view
// (menu bar, status bar and main toolbar away), status bar, main toolbar and
// article panel. The check marks follow the region they name; the full-screen
// view leaves them alone.
class ViewCommands : public QObject {
    Q_OBJECT
public:
    struct Regions {
        QMainWindow* window;
        QWidget* statusBar;
        QWidget* mainToolbar;
        QSplitter* splitter;
        QWidget* sidePanel;
    };
    struct Items {
        QAction* showStatusbar;
        QAction* showToolbars;
        QAction* showArticlePanel;
    };

    ViewCommands(const Regions& regions, const Items& items, QObject* parent = nullptr);

    // Without a menu bar this restores it with the status bar and the main
    // toolbar; with one it takes the three away.
    void showFullscreen();
    // The full-screen view is on: the menu bar is away.
    bool fullscreen() const;
    void showStatusbar();
    void showToolbars();
    void showArticlePanel();

private:
    Regions m_regions;
    Items m_items;
    int m_sidePanelWidth;
};
