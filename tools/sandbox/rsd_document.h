#pragma once

#include "http_reply.h"
#include "sandbox_blog.h"
#include "site_address.h"

#include <QString>

// Really Simple Discovery for the sandbox's blogs: each blog page names, in
// a <link rel="EditURI"> element of its head, an RSD document that lists the
// blog's interfaces with the sandbox's XML-RPC endpoint, so that a client can
// find its settings from the blog's web address alone.
class RsdDocument {
public:
    // The blog's RSD document, served at <blog address>rsd.xml.
    static HttpReply reply(const SiteAddress& site, const SandboxBlog& blog);
    // The page with the link to the blog's RSD document put into its head,
    // when it has one.
    static QString announcedIn(const QString& page, const SiteAddress& site, const QString& blogId);
    static QString address(const SiteAddress& site, const QString& blogId);
};
