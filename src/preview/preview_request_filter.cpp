/*
 * Blocks each request of a previewed page whose address is not http or https.
 */
#include "preview/preview_request_filter.h"

#include "preview/web_address.h"

void PreviewRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!isWebAddress(info.requestUrl()))
        info.block(true);
}
