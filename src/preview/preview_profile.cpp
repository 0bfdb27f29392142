#include "preview/preview_profile.h"

#include "preview/preview_request_filter.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

QWebEngineProfile* makePreviewProfile(QObject* parent)
{
    // A profile without a storage name is off the record: nothing of the
    // previewed sites is written to disk or shared with another profile.
    auto* profile = new QWebEngineProfile(parent);
    profile->setUrlRequestInterceptor(new PreviewRequestFilter(profile));
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    return profile;
}
