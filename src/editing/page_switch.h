#pragma once

#include <QObject>

class QAction;
class QTabBar;
class QWidget;

// The hidden page switch behind "Switch tabs" (Ctrl+Tab): two positions,
// "Visual Editor" and "Live preview", starting on "Live preview". Each press
// moves it to the other position; arriving at "Live preview" asks for the
// live-preview toggle, so every second press toggles the live preview.
class PageSwitch : public QObject {
    Q_OBJECT
public:
    enum Page { VisualEditor, LivePreview };

    // The switch is a hidden child of `window`, the action one of its actions.
    explicit PageSwitch(QWidget* window);

    QAction* switchTabs() const { return m_switchTabs; }
    Page page() const;

signals:
    void livePreviewToggleRequested();

private:
    void moveOn();

    QTabBar* PageControl3;
    QAction* m_switchTabs;
};
