#pragma once

#include <QWidget>

class NavigationBar;
class PreviewBrowser;
class QLabel;

// The preview panel (`previewpanel`) that takes the editing panel's place
// during the live preview: the navigation bar, the browser `livepreview` and
// the status line `previewbar`. Each status the browser reports shows on the
// status line and puts the browser's address into `addressbar`.
class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget* parent = nullptr);

    NavigationBar* navigationBar() const { return m_navigation; }
    PreviewBrowser* browser() const { return m_browser; }

    // Puts `address` into `addressbar` and lets the browser open it.
    void open(const QString& address);

signals:
    // The browser's "Back to editor".
    void backToEditorRequested();

private:
    void connectNavigation();
    void connectStatus();
    void showLoadEnd(bool ok);
    void showStatus(const QString& text);

    NavigationBar* m_navigation;
    PreviewBrowser* m_browser;
    QLabel* m_status;
    QString m_refused;
};
