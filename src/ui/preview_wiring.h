#pragma once

#include <QObject>

class MainMenu;
class MainToolbar;
class PreviewPanel;
class Session;
class QWidget;

// The live preview in the main window: the "Live Preview" toggle swaps the
// editing area for the preview panel (made on first use, next to the editing
// area) and back; Tools › "Preview Blog" opens the chosen blog in the
// system's browser; Tools › "Templates" opens the template editor.
class PreviewWiring : public QObject {
    Q_OBJECT
public:
    struct Regions {
        QWidget* sidePanel;
        QWidget* editingArea;
    };

    PreviewWiring(MainMenu& menu, MainToolbar& toolbar, Session& session, Regions regions,
                  QWidget* window);

    bool previewing() const { return m_previewing; }

private:
    void toggle();
    void startPreview();
    void endPreview();
    // Hides or shows the side panel and the five buttons the preview has no
    // use for.
    void showEditingControls(bool shown);
    bool chooseBlog();
    void previewBlog();
    void openTemplates();
    PreviewPanel* panel();

    MainToolbar& m_toolbar;
    Session& m_session;
    Regions m_regions;
    QWidget* m_window;
    PreviewPanel* m_panel = nullptr;
    bool m_previewing = false;
    // The side panel is given back as the user had it.
    bool m_sidePanelShown = true;
};
