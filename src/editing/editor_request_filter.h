#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Lets the edited document fetch only what it needs to be shown (its images,
// style sheets and fonts) and the pages the editor itself loads. Frames,
// scripts, plugins, media, prefetches, pings and the like are refused, so a
// document cannot reach other files or addresses.
class EditorRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
