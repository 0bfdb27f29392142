/*
 * Answers the sandbox's page paths from the blog store. reply finds the blog named in the path and
 * hands the rest of the path to blogPage, which renders through BlogRenderer and passes each
 * rendered page through RsdDocument::announcedIn.
 */
#include "site_pages.h"

#include "blog_renderer.h"
#include "rsd_document.h"

#include <QRegularExpression>

SitePages::SitePages(const BlogStore& store, const SiteAddress& site)
    : m_store(store)
    , m_site(site)
{
}

HttpReply SitePages::reply(const QString& path) const
{
    if (path == u"/")
        return startPage();
    // Group 2 keeps its leading slash, so "/blogs/1/archive.html" gives "1" and "/archive.html".
    // "/blogs/1" has no group 2 and is redirected to the address with the trailing slash.
    static const QRegularExpression blogPath(QStringLiteral("^/blogs/([A-Za-z0-9_-]+)(/.*)?$"));
    const QRegularExpressionMatch match = blogPath.match(path);
    const SandboxBlog* blog = match.hasMatch() ? m_store.blog(match.captured(1)) : nullptr;
    if (!blog)
        return notFound();
    if (!match.hasCaptured(2)) {
        return HttpReply::text(301, "Moved to the blog's address.")
            .withHeader("Location", m_site.blog(blog->id).toUtf8());
    }
    return blogPage(*blog, match.captured(2));
}

HttpReply SitePages::blogPage(const SandboxBlog& blog, const QString& rest) const
{
    static const QRegularExpression monthPath(QStringLiteral("^/archive/(\\d{4}-\\d{2})\\.html$"));
    // Allowing at most nine digits keeps toInt within int range; "/posts/0123.html" reads post
    // 123.
    static const QRegularExpression postPath(QStringLiteral("^/posts/(\\d{1,9})\\.html$"));
    const BlogRenderer renderer(m_store, blog, m_site);
    // The RSD document itself is served as it is, without passing through announcedIn.
    if (rest == u"/rsd.xml")
        return RsdDocument::reply(m_site, blog);
    std::optional<QString> page;
    if (rest == u"/")
        page = renderer.frontPage();
    else if (rest == u"/archive.html")
        page = renderer.archiveIndex();
    else if (const QRegularExpressionMatch month = monthPath.match(rest); month.hasMatch())
        page = renderer.monthPage(month.captured(1));
    else if (const QRegularExpressionMatch post = postPath.match(rest); post.hasMatch())
        page = renderer.postPage(post.captured(1).toInt());
    // A rest that matches none of the forms, or a renderer that returns no page, gives 404.
    return page ? html(RsdDocument::announcedIn(*page, m_site, blog.id)) : notFound();
}

HttpReply SitePages::startPage() const
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                  "<title>Quillora sandbox</title></head><body>\n"
                                  "<h1>Quillora sandbox</h1>\n<p>Blog endpoint: %1</p>\n<ul>\n")
                       .arg(m_site.endpoint());
    for (const SandboxBlog& blog : m_store.blogs()) {
        // Blog names come from the config as free text, so they are escaped for HTML.
        page += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(m_site.blog(blog.id), blog.name.toHtmlEscaped());
    }
    return html(page + QStringLiteral("</ul>\n</body></html>\n"));
}

HttpReply SitePages::html(const QString& page)
{
    return {200, "text/html; charset=utf-8", page.toUtf8(), {}};
}

HttpReply SitePages::notFound()
{
    return HttpReply::text(404, "Not found.");
}
