#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where an account's XML-RPC endpoint is, in the keys servers.ini keeps:
// `address` is the host ("https://" + host for a secure endpoint), `port` and
// `path` as the endpoint's address needs them.
struct BlogAddress {
    QString address;
    QString port;
    QString path;

    bool operator==(const BlogAddress&) const = default;
};

// The web address a user writes or pastes: blanks around it are dropped and
// a missing scheme means "http://". Nothing for an empty text, a scheme other
// than http and https, a user name or password inside it, or a text that is
// no address at all.
std::optional<QUrl> webAddress(const QString& text);

// The account's keys from an Address field as users fill it: a bare host, a
// host with a port, an http:// or https:// address with or without a
// trailing "/", or a whole endpoint address. A port written in the address
// wins over `port`; over https the untouched 80 becomes 443. A path in the
// address replaces `path`. Keys already in the stored form come back as they
// are, and so do those of an entry without an address. Nothing when
// webAddress() refuses a non-empty address.
std::optional<BlogAddress> readBlogAddress(const QString& address, const QString& port,
                                           const QString& path);

// What the user is told about an address readBlogAddress() refuses.
QString unreadableAddressText(const QString& address);
