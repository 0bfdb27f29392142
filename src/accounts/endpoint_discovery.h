#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// How much and how long discovery reads: a blog's home page and its RSD
// document are small; anything larger or slower is not one.
struct DiscoveryLimits {
    int connectTimeoutSeconds = 10;
    int totalTimeoutSeconds = 20; // for each document
    qint64 maxPageBytes = 2 * 1024 * 1024;
    qint64 maxRsdBytes = 256 * 1024;
    int maxRedirects = 5;
    // Certificate authorities trusted besides the system's; empty for the system's only.
    QString caFile;
};

struct Discovery {
    std::optional<QUrl> endpoint; // the address of the blog's Blogger interface
    QString report;               // what the user is told, found or not
};

// Finds a blog's XML-RPC endpoint from its web address: the home page's
// <link rel="EditURI"> names the RSD document, whose Blogger entry gives the
// endpoint. Redirects are followed from http to https and within a scheme,
// never from https to http nor to another scheme, at most maxRedirects.
Discovery discoverEndpoint(const QUrl& blog, const DiscoveryLimits& limits = {});
