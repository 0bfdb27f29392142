/*
 * Decides where the preview page may go: http and https addresses, and about: addresses in
 * subframes, go on to the base class; any other address is refused after navigationRefused is
 * emitted.
 */
#include "preview/preview_page.h"

#include "preview/web_address.h"

PreviewPage::PreviewPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Frames may hold the empty documents pages make for themselves.
    const bool ownFrame = !isMainFrame && url.scheme() == QLatin1String("about");
    if (isWebAddress(url) || ownFrame)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    emit navigationRefused(url);
    return false;
}
