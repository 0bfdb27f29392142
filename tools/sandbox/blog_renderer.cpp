/*
 * Builds the HTML pages of one blog by filling its main or archive template. The constructor keeps
 * the blog's published posts, newest first, and each page method picks some of them and passes
 * them to render. render splits the template at its <Blogger> and <BloggerArchives> sections,
 * repeat expands each section once per post or per month, and substitute fills <$Name$> tags from
 * the tables that blogValues, postValues and monthValues build. The store, blog and site are held
 * by reference, so they must outlive the renderer, and the post list is taken only once, at
 * construction.
 */
#include "blog_renderer.h"

#include <QLocale>
#include <QRegularExpression>

BlogRenderer::BlogRenderer(const BlogStore& store, const SandboxBlog& blog, const SiteAddress& site)
    : m_store(store)
    , m_blog(blog)
    , m_site(site)
{
    // Sorting before filtering fixes the order of every page and of the month list built in
    // repeat.
    for (const SandboxPost& post : BlogStore::newestFirst(blog.posts)) {
        if (post.published)
            m_published.append(post);
    }
}

QString BlogRenderer::frontPage() const
{
    return render(m_blog.mainTemplate, m_published);
}

QString BlogRenderer::archiveIndex() const
{
    return render(m_blog.archiveTemplate, m_published);
}

std::optional<QString> BlogRenderer::monthPage(const QString& month) const
{
    // m_published is already newest first, so a month page keeps that order; months are compared
    // as the yyyy-MM text that monthOf produces.
    QList<SandboxPost> posts;
    for (const SandboxPost& post : m_published) {
        if (monthOf(post) == month)
            posts.append(post);
    }
    if (posts.isEmpty())
        return std::nullopt;
    return render(m_blog.mainTemplate, posts);
}

std::optional<QString> BlogRenderer::postPage(int postId) const
{
    for (const SandboxPost& post : m_published) {
        if (post.id == postId)
            return render(m_blog.mainTemplate, {post});
    }
    return std::nullopt;
}

// One pass over the template: tag values are never read as template text
// themselves, so a post that contains a tag shows it as written.
QString BlogRenderer::render(const QString& page, const QList<SandboxPost>& posts) const
{
    // The match is non-greedy and uses a backreference, so each section ends at the first closing
    // tag of the same name and sections cannot nest. Case does not matter, and the name is lowered
    // before repeat compares it.
    static const QRegularExpression section(
        QStringLiteral("<(Blogger|BloggerArchives)>(.*?)</\\1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : section.globalMatch(page)) {
        // Text outside the sections gets only the blog-wide values, so post tags there stay as
        // written.
        out += substitute(page.mid(done, match.capturedStart() - done), blogValues());
        out += repeat(match.captured(1).toLower(), match.captured(2), posts);
        done = match.capturedEnd();
    }
    out += substitute(page.mid(done), blogValues());
    return out;
}

QString BlogRenderer::repeat(const QString& name, const QString& section,
                             const QList<SandboxPost>& posts) const
{
    QString out;
    if (name == u"blogger") {
        for (const SandboxPost& post : posts)
            out += substitute(section, postValues(post));
        return out;
    }
    QStringList months;
    // Months come from all published posts, not from the posts passed in, so month and post pages
    // also list every month, newest first.
    for (const SandboxPost& post : m_published) {
        if (!months.contains(monthOf(post)))
            months.append(monthOf(post));
    }
    for (const QString& month : months)
        out += substitute(section, monthValues(month));
    return out;
}

BlogRenderer::Values BlogRenderer::blogValues() const
{
    return {
        {QStringLiteral("blogtitle"), m_blog.name.toHtmlEscaped()},
        {QStringLiteral("blogurl"), m_site.blog(m_blog.id)},
        {QStringLiteral("blogarchiveindexurl"), m_site.archiveIndex(m_blog.id)},
    };
}

BlogRenderer::Values BlogRenderer::postValues(const SandboxPost& post) const
{
    const SandboxUser* author = m_store.userById(post.userId);
    // Post values start from the blog values, so blog tags also work inside a <Blogger> section.
    Values values = blogValues();
    values.insert(QStringLiteral("blogitemtitle"), post.title.toHtmlEscaped());
    values.insert(QStringLiteral("blogitembody"), post.body);
    values.insert(QStringLiteral("blogitemdatetime"),
                  post.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    values.insert(QStringLiteral("blogitemnumber"), QString::number(post.id));
    // When no user has the post's userId, the raw id is shown instead.
    values.insert(QStringLiteral("blogitemauthor"),
                  (author ? author->nickname : post.userId).toHtmlEscaped());
    values.insert(QStringLiteral("blogitempermalinkurl"), m_site.post(m_blog.id, post.id));
    return values;
}

BlogRenderer::Values BlogRenderer::monthValues(const QString& month) const
{
    // Parsing yyyy-MM gives the first day of that month. The C locale keeps month names in English
    // whatever the system locale is.
    const QDate first = QDate::fromString(month, QStringLiteral("yyyy-MM"));
    Values values = blogValues();
    values.insert(QStringLiteral("blogarchiveurl"), m_site.month(m_blog.id, month));
    values.insert(QStringLiteral("blogarchivename"),
                  QLocale::c().toString(first, QStringLiteral("MMMM yyyy")));
    return values;
}

// Replaces every <$Name$> whose name (in any case) has a value; other tags stay.
QString BlogRenderer::substitute(const QString& text, const Values& values)
{
    static const QRegularExpression tag(QStringLiteral("<\\$(\\w+)\\$>"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(text)) {
        // The lookup uses the lowered name, so every table key must be lower case: <$BlogTitle$>
        // and <$blogtitle$> both find blogtitle.
        const auto value = values.constFind(match.captured(1).toLower());
        // done does not move here, so an unknown tag is copied out later along with the text
        // around it.
        if (value == values.constEnd())
            continue;
        out += text.mid(done, match.capturedStart() - done) + *value;
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

QString BlogRenderer::monthOf(const SandboxPost& post)
{
    return post.created.toString(QStringLiteral("yyyy-MM"));
}
