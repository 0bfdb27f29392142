#pragma once

#include "blog_store.h"
#include "site_address.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Renders a blog's pages from its templates. Template tags have the form
// <$Name$>; <Blogger>…</Blogger> repeats for every post shown and
// <BloggerArchives>…</BloggerArchives> for every month that has posts.
// Titles, names and authors are text and are escaped; a post's body is HTML
// and goes in as it is. Only published posts are shown.
class BlogRenderer {
public:
    BlogRenderer(const BlogStore& store, const SandboxBlog& blog, const SiteAddress& site);

    QString frontPage() const;
    QString archiveIndex() const;
    // month as yyyy-MM; nothing when that month has no posts.
    std::optional<QString> monthPage(const QString& month) const;
    std::optional<QString> postPage(int postId) const;

private:
    using Values = QHash<QString, QString>;

    QString render(const QString& page, const QList<SandboxPost>& posts) const;
    QString repeat(const QString& name, const QString& section,
                   const QList<SandboxPost>& posts) const;
    Values blogValues() const;
    Values postValues(const SandboxPost& post) const;
    Values monthValues(const QString& month) const;
    static QString substitute(const QString& text, const Values& values);
    static QString monthOf(const SandboxPost& post);

    const BlogStore& m_store;
    const SandboxBlog& m_blog;
    const SiteAddress& m_site;
    QList<SandboxPost> m_published;
};
