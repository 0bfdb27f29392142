/*
 * Builds the RSD document served for a blog and puts the link to it into the head of each rendered
 * page. Both use the blog's address from SiteAddress, so the link a page announces and the place
 * reply is served from are built from the same blog address.
 */
#include "rsd_document.h"

#include <QRegularExpression>

// %1 is the blog's home page, %2 the blog id that both api elements carry, and %3 the XML-RPC
// endpoint; each is escaped before it goes into the XML.
HttpReply RsdDocument::reply(const SiteAddress& site, const SandboxBlog& blog)
{
    // Blogger is listed after another interface on purpose: clients must
    // pick their entry by name, not by place.
    const QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<rsd version=\"1.0\" xmlns=\"http://archipelago.phrasewise.com/rsd\">\n"
                       "  <service>\n"
                       "    <engineName>quillora-sandbox</engineName>\n"
                       "    <homePageLink>%1</homePageLink>\n"
                       "    <apis>\n"
                       "      <api name=\"MetaWeblog\" blogID=\"%2\" preferred=\"false\""
                       " apiLink=\"%3\" />\n"
                       "      <api name=\"Blogger\" blogID=\"%2\" preferred=\"true\""
                       " apiLink=\"%3\" />\n"
                       "    </apis>\n"
                       "  </service>\n"
                       "</rsd>\n")
            .arg(site.blog(blog.id).toHtmlEscaped(), blog.id.toHtmlEscaped(),
                 site.endpoint().toHtmlEscaped());
    return {200, "application/rsd+xml; charset=UTF-8", document.toUtf8(), {}};
}

QString RsdDocument::announcedIn(const QString& page, const SiteAddress& site,
                                 const QString& blogId)
{
    const QString link =
        QStringLiteral("\n<link rel=\"EditURI\" type=\"application/rsd+xml\" title=\"RSD\" "
                       "href=\"%1\" />")
            .arg(address(site, blogId).toHtmlEscaped());
    // The \b keeps <header> from matching, while <head> and <HEAD lang="en"> match; the link is
    // inserted right after the first match's closing >.
    static const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // A template without a head element is served as it was written.
    const QRegularExpressionMatch match = head.match(page);
    return match.hasMatch() ? QString(page).insert(match.capturedEnd(), link) : page;
}

QString RsdDocument::address(const SiteAddress& site, const QString& blogId)
{
    return site.blog(blogId) + QStringLiteral("rsd.xml");
}
