/*
 * Only the schemes http and https give true.
 */
#include "preview/web_address.h"

#include <QUrl>

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
