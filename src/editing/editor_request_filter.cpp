/*
 * Lets through only requests for the main frame, images, style sheets and fonts, and blocks every
 * other resource type.
 */
#include "editing/editor_request_filter.h"

void EditorRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        return;
    default:
        info.block(true);
    }
}
