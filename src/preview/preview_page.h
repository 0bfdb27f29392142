#pragma once

#include <QWebEnginePage>

// The page of the live preview. The blog's own pages run here with their
// scripts, so the page goes only to web addresses: a link, a script or a form
// that leads to a local file or another scheme is refused and the page stays
// where it is. Pages that ask for a new window get none.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile* profile, QObject* parent);

signals:
    // A navigation to `url` was refused.
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
