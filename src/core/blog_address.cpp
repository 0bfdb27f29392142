#include "core/blog_address.h"

namespace {
const QString SecureScheme = QStringLiteral("https");
const QString SchemeSeparator = QStringLiteral("://");

// The host as libcurl takes it: international names in their ASCII form,
// IPv6 addresses in brackets.
QString hostOf(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    // A host that contains a colon is an IPv6 address, so it is bracketed.
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

QString pathOf(const QUrl& url)
{
    QString path = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return path;
}
} // namespace

std::optional<QUrl> webAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Without a scheme "host:8090" would read as the scheme "host".
    const QUrl url(trimmed.contains(SchemeSeparator) ? trimmed : "http://" + trimmed,
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != SecureScheme) || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<BlogAddress> readBlogAddress(const QString& address, const QString& port,
                                           const QString& path)
{
    if (address.trimmed().isEmpty())
        return BlogAddress{QString(), port, path};
    const std::optional<QUrl> url = webAddress(address);
    if (!url)
        return std::nullopt;
    const bool secure = url->scheme().toLower() == SecureScheme;
    BlogAddress keys;
    keys.address = (secure ? SecureScheme + SchemeSeparator : QString()) + hostOf(*url);
    if (url->port() >= 0)
        keys.port = QString::number(url->port());
    else if (secure && port.trimmed() == u"80")
        keys.port = QStringLiteral("443");
    else
        keys.port = port;
    const QString urlPath = pathOf(*url);
    keys.path = urlPath.isEmpty() || urlPath == u"/" ? path : urlPath;
    return keys;
}

QString unreadableAddressText(const QString& address)
{
    return QStringLiteral("\"%1\" is not the web address of a blog server.").arg(address.trimmed());
}
