#pragma once

#include <QWebEnginePage>

class PageNotifier;

// The page behind the visual editor. The document it holds is data: its
// scripts are switched off, it may navigate only when the editor loads
// something, and its requests pass the editor's request filter. The editor's
// control code is injected into every document in an isolated script world
// and talks back through a web channel in that world only.
class EditorPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit EditorPage(QObject* parent = nullptr);

    PageNotifier* notifier() const { return m_notifier; }

    // Open while the editor itself loads a document; closed otherwise, so that
    // links, forms and refresh instructions in a document lead nowhere.
    void setNavigationOpen(bool open) { m_navigationOpen = open; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void applySafeSettings();
    void applyDefaultFont();
    void installControlScript();

    PageNotifier* m_notifier;
    bool m_navigationOpen = false;
};
