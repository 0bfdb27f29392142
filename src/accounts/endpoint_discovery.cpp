/*
 * Finds a blog's XML-RPC endpoint in two fetches: the home page, whose EditURI link names the RSD
 * document, and that document, whose Blogger apiLink names the endpoint. fetch sends GET requests
 * through HttpTransport under the caller's DiscoveryLimits and follows redirects via
 * redirectTarget. Every failure raised along the way is a GeneralError, which discoverEndpoint
 * turns into a Discovery with no endpoint and a report for the user. Links are resolved against
 * the address where each document was actually found.
 */
#include "accounts/endpoint_discovery.h"

#include "accounts/discovery_documents.h"
#include "platform/general_error.h"
#include "platform/http_transport.h"

namespace {
struct Fetched {
    QUrl url; // where the document was found, after redirects
    QByteArray body;
};

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString shown(const QUrl& url)
{
    return url.toDisplayString();
}

// Where a redirect may lead: another web address, never down from https.
QUrl redirectTarget(const QUrl& from, const QByteArray& location)
{
    const QUrl to = from.resolved(QUrl(QString::fromUtf8(location.trimmed())));
    if (!isWebAddress(to))
        throw GeneralError(QStringLiteral("%1 redirects to \"%2\", which is not a web address.")
                               .arg(shown(from), QString::fromUtf8(location.trimmed())));
    if (from.scheme().toLower() == u"https" && to.scheme().toLower() == u"http")
        throw GeneralError(
            QStringLiteral("%1 redirects from its secure address to the insecure %2.")
                .arg(shown(from), shown(to)));
    return to;
}

Fetched fetch(QUrl url, qint64 maxBytes, const DiscoveryLimits& limits)
{
    // The counter is checked before following, so with maxRedirects 5, five redirects are followed
    // and a sixth redirect answer throws.
    for (int redirects = 0;; ++redirects) {
        HttpGetRequest request;
        request.url = url.toString(QUrl::FullyEncoded);
        request.connectTimeoutSeconds = limits.connectTimeoutSeconds;
        request.totalTimeoutSeconds = limits.totalTimeoutSeconds;
        request.maxAnswerBytes = maxBytes;
        request.caFile = limits.caFile;
        const HttpAnswer answer = HttpTransport::getAnswer(request);
        if (answer.status >= 200 && answer.status <= 299)
            return {url, answer.body};
        const bool redirect = answer.status >= 300 && answer.status <= 399;
        // Any status outside 2xx and 3xx, such as 404, or a 3xx answer with no Location header,
        // ends the search.
        if (!redirect || answer.location.isEmpty())
            throw GeneralError(QStringLiteral("%1 answered with HTTP status %2.")
                                   .arg(shown(url))
                                   .arg(answer.status));
        if (redirects == limits.maxRedirects)
            throw GeneralError(QStringLiteral("%1 redirects more than %2 times.")
                                   .arg(shown(url))
                                   .arg(limits.maxRedirects));
        url = redirectTarget(url, answer.location);
    }
}

Discovery notFound(const QString& report)
{
    return {std::nullopt, report};
}
} // namespace

Discovery discoverEndpoint(const QUrl& blog, const DiscoveryLimits& limits)
{
    if (!isWebAddress(blog))
        return notFound(QStringLiteral("\"%1\" is not a web address.").arg(shown(blog)));
    try {
        const Fetched page = fetch(blog, limits.maxPageBytes, limits);
        const std::optional<QString> link = editUriLink(page.body);
        // page.url is the address after redirects, so a relative EditURI resolves against the page
        // that actually served it.
        const QUrl rsdAddress = link ? page.url.resolved(QUrl(*link)) : QUrl();
        if (!isWebAddress(rsdAddress))
            return notFound(
                QStringLiteral("The blog at %1 does not announce its settings.").arg(shown(blog)));
        const Fetched rsd = fetch(rsdAddress, limits.maxRsdBytes, limits);
        const std::optional<QString> api = bloggerApiLink(rsd.body);
        const QUrl endpoint = api ? rsd.url.resolved(QUrl(*api)) : QUrl();
        if (!isWebAddress(endpoint))
            return notFound(
                QStringLiteral("The blog at %1 announces no Blogger interface.").arg(shown(blog)));
        return {endpoint,
                QStringLiteral("Found the blog's Blogger interface at %1.").arg(shown(endpoint))};
    } catch (const GeneralError& error) {
        return notFound(
            QStringLiteral("The blog's settings could not be found: %1").arg(error.message()));
    }
}
