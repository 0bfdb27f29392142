#pragma once

#include "blog_store.h"
#include "http_reply.h"
#include "site_address.h"

#include <QString>

// The web side of the sandbox: a start page listing the blogs, and under
// /blogs/<id>/ each blog's front page, archive index, month pages and post
// pages, which announce the blog's RSD document (rsd.xml next to them).
class SitePages {
public:
    SitePages(const BlogStore& store, const SiteAddress& site);

    HttpReply reply(const QString& path) const;

private:
    HttpReply startPage() const;
    HttpReply blogPage(const SandboxBlog& blog, const QString& rest) const;
    static HttpReply html(const QString& page);
    static HttpReply notFound();

    const BlogStore& m_store;
    const SiteAddress& m_site;
};
