#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Refuses every request of a previewed page that is not a web address, so
// that its images, scripts and frames cannot read local files.
class PreviewRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
