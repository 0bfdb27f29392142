/*
 * Holds the configured users and blogs and, when opened with a data folder, mirrors every blog
 * change to a BlogFile. open has to run before any change: it loads what the file holds, numbers
 * the posts that have no id yet, and writes the result back. Each changing method wraps its edit
 * in commit, which copies the blogs and the next post id, applies the edit and saves, and puts
 * both back if the save fails. Lookups return pointers into m_blogs and m_users, and a later
 * change can invalidate them.
 */
#include "blog_store.h"

#include <QDir>

#include <algorithm>

BlogStore::BlogStore(const SandboxConfig& config)
    : m_users(config.users)
    , m_blogs(config.blogs)
{
}

bool BlogStore::open(const QString& dataFolder, QString* error)
{
    if (!dataFolder.isEmpty()) {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(dataFolder)) {
            *error = QStringLiteral("cannot create the data folder %1").arg(dataFolder);
            return false;
        }
        m_file =
            std::make_unique<BlogFile>(QDir(dataFolder).filePath(QStringLiteral("blogs.json")));
        // Loading first lets m_nextPostId move past the stored ids before numberSeedPosts hands
        // out new ones.
        if (m_file->exists() && !m_file->load(&m_blogs, &m_nextPostId, error))
            return false;
    }
    numberSeedPosts();
    // Saving right away stores the ids just given out. Without a file this is simply true.
    return !m_file || m_file->save(m_blogs, m_nextPostId, error);
}

// Posts that come from the configuration get their ids once the stored ones
// are known, so the two never clash.
void BlogStore::numberSeedPosts()
{
    for (SandboxBlog& blog : m_blogs) {
        for (SandboxPost& post : blog.posts) {
            // Id 0 marks a post that has no number yet. Ids start at 1, so 0 never names a
            // numbered post.
            if (post.id == 0)
                post.id = m_nextPostId++;
        }
    }
}

const SandboxUser* BlogStore::signIn(const QString& name, const QString& password) const
{
    for (const SandboxUser& user : m_users) {
        if (user.name == name && user.password == password)
            return &user;
    }
    return nullptr;
}

const SandboxUser* BlogStore::userById(const QString& userId) const
{
    for (const SandboxUser& user : m_users) {
        if (user.userId == userId)
            return &user;
    }
    return nullptr;
}

QList<const SandboxBlog*> BlogStore::blogsOf(const SandboxUser& user) const
{
    QList<const SandboxBlog*> result;
    for (const SandboxBlog& blog : m_blogs) {
        if (blog.members.contains(user.name))
            result.append(&blog);
    }
    return result;
}

const SandboxBlog* BlogStore::blog(const QString& id) const
{
    // Shares the search with editableBlog and hands the result out read-only.
    return const_cast<BlogStore*>(this)->editableBlog(id);
}

const SandboxBlog* BlogStore::blogOfPost(int postId) const
{
    for (const SandboxBlog& blog : m_blogs) {
        for (const SandboxPost& post : blog.posts) {
            if (post.id == postId)
                return &blog;
        }
    }
    return nullptr;
}

const SandboxPost* BlogStore::post(int postId) const
{
    return const_cast<BlogStore*>(this)->editablePost(postId);
}

QList<SandboxPost> BlogStore::newestFirst(QList<SandboxPost> posts)
{
    std::sort(posts.begin(), posts.end(), [](const SandboxPost& a, const SandboxPost& b) {
        // When two posts have the same created time, the higher id comes first, so posts made in
        // the same second still have a fixed order.
        return a.created != b.created ? a.created > b.created : a.id > b.id;
    });
    return posts;
}

SandboxBlog* BlogStore::editableBlog(const QString& id)
{
    for (SandboxBlog& blog : m_blogs) {
        if (blog.id == id)
            return &blog;
    }
    return nullptr;
}

SandboxPost* BlogStore::editablePost(int postId)
{
    for (SandboxBlog& blog : m_blogs) {
        for (SandboxPost& post : blog.posts) {
            if (post.id == postId)
                return &post;
        }
    }
    return nullptr;
}

int BlogStore::addPost(const QString& blogId, SandboxPost post, QString* error)
{
    // The lambda gives the post this same value. If the save fails, commit restores m_nextPostId,
    // so this id is handed out again next time and 0 is returned.
    const int id = m_nextPostId;
    const bool stored = commit(
        [&] {
            post.id = m_nextPostId++;
            // Precondition: blogId names an existing blog, which BloggerService checks first.
            editableBlog(blogId)->posts.append(post);
        },
        error);
    return stored ? id : 0;
}

bool BlogStore::updatePost(int postId, const QString& title, const QString& body, bool published,
                           QString* error)
{
    return commit(
        [&] {
            // Precondition: the post exists, which BloggerService looks up before calling.
            SandboxPost* post = editablePost(postId);
            post->title = title;
            post->body = body;
            post->published = published;
        },
        error);
}

bool BlogStore::removePost(int postId, QString* error)
{
    return commit(
        [&] {
            // Removes the id from whichever blog holds it. An unknown id changes nothing but is
            // still saved and reported as success.
            for (SandboxBlog& blog : m_blogs)
                blog.posts.removeIf([&](const SandboxPost& post) { return post.id == postId; });
        },
        error);
}

bool BlogStore::setTemplate(const QString& blogId, Template kind, const QString& text,
                            QString* error)
{
    return commit(
        [&] {
            SandboxBlog* blog = editableBlog(blogId);
            (kind == Template::Main ? blog->mainTemplate : blog->archiveTemplate) = text;
        },
        error);
}

bool BlogStore::commit(const std::function<void()>& change, QString* error)
{
    // A full copy of every blog is taken for each change, so memory matches the file whether or
    // not the save succeeds.
    const QList<SandboxBlog> before = m_blogs;
    const int nextBefore = m_nextPostId;
    change();
    if (!m_file || m_file->save(m_blogs, m_nextPostId, error))
        return true;
    m_blogs = before;
    m_nextPostId = nextBefore;
    return false;
}
