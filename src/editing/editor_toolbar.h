#pragma once

#include <QToolBar>

class QMenu;
class TitleBox;

// The editor toolbar: small flat picture buttons for the formatting and
// insertion commands, and the title box at its end. The commands behind the
// buttons are connected by the window that owns the editor.
class EditorToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit EditorToolbar(QWidget* parent = nullptr);

    // The button with that object name ("boldbutton", "alignbutton", ...).
    QAction* item(const QString& name) const;

    QMenu* alignMenu() const { return m_alignMenu; }
    QMenu* headingMenu() const { return m_headingMenu; }
    QMenu* fontMenu() const { return m_fontMenu; }
    QMenu* sizeMenu() const { return m_sizeMenu; }
    QMenu* nowPlayingMenu() const { return m_nowPlayingMenu; }
    TitleBox* titleBox() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void fitTitle();
    QAction* addButton(const char* name, const QString& caption, const QString& hint,
                       const char* icon);
    QAction* addMenuButton(const char* name, const QString& caption, const QString& hint,
                           const char* icon, QMenu* menu);
    QMenu* makeMenu(const char* name);
    void fillFixedMenus();

    QMenu* m_alignMenu;
    QMenu* m_headingMenu;
    QMenu* m_fontMenu;
    QMenu* m_sizeMenu;
    QMenu* m_nowPlayingMenu;
    TitleBox* m_title;
};
