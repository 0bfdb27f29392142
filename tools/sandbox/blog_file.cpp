/*
 * Reads and writes the sandbox's JSON store of blogs and posts. load fills posts into blogs the
 * caller already holds, matched by blogid, keeps unmatched blogs untouched in m_otherBlogs and
 * works out the next free post id. save writes the caller's blogs followed by those kept ones, so
 * unmatched blogs survive only if load ran first on the same object. Each post stores its id,
 * user, title, body, an ISO creation time and a published flag, and the file is replaced whole
 * through QSaveFile.
 */
#include "blog_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

BlogFile::BlogFile(QString path)
    : m_path(std::move(path))
{
}

bool BlogFile::exists() const
{
    return QFile::exists(m_path);
}

// blogs, nextPostId and error must be non-null; error is set on each path that returns false.
bool BlogFile::load(QList<SandboxBlog>* blogs, int* nextPostId, QString* error)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Anything but a JSON object, an empty or cut-off file included, is reported with the parser's
    // message.
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is damaged (%2); move it away to start afresh")
                     .arg(m_path, parseError.errorString());
        return false;
    }
    int highestId = 0;
    for (const QJsonValue& entry : document.object().value(u"blogs").toArray()) {
        const QJsonObject stored = entry.toObject();
        const QString id = stored.value(u"blogid").toString();
        // Blogs are matched by string id; a blog listed twice in the file is loaded twice, the
        // second replacing the first's posts and templates.
        auto blog = std::find_if(blogs->begin(), blogs->end(),
                                 [&](const SandboxBlog& candidate) { return candidate.id == id; });
        if (blog == blogs->end()) {
            // Unmatched blogs are kept as they stand for save, and their post ids still raise
            // highestId so the next id stays above them.
            m_otherBlogs.append(stored);
            for (const QJsonValue& post : stored.value(u"posts").toArray())
                highestId = std::max(highestId, post.toObject().value(u"postid").toInt());
            continue;
        }
        blog->mainTemplate = stored.value(u"mainTemplate").toString();
        blog->archiveTemplate = stored.value(u"archiveTemplate").toString();
        // A damaged post stops the load at once, leaving blogs filled before it already changed.
        if (!postsFromJson(stored.value(u"posts").toArray(), &*blog, &highestId)) {
            *error = QStringLiteral("%1 holds a damaged post in blog \"%2\"").arg(m_path, id);
            return false;
        }
    }
    *nextPostId = std::max(document.object().value(u"nextPostId").toInt(), highestId + 1);
    return true;
}

bool BlogFile::postsFromJson(const QJsonArray& posts, SandboxBlog* blog, int* highestId)
{
    // Clearing first means the file's posts replace whatever the blog held.
    blog->posts.clear();
    for (const QJsonValue& entry : posts) {
        const QJsonObject object = entry.toObject();
        SandboxPost post;
        post.id = object.value(u"postid").toInt();
        post.userId = object.value(u"userid").toString();
        post.title = object.value(u"title").toString();
        post.body = object.value(u"body").toString();
        // Parsed as ISO and shown in local time; save writes UTC, so a round trip keeps the same
        // instant.
        post.created = QDateTime::fromString(object.value(u"dateCreated").toString(), Qt::ISODate)
                           .toLocalTime();
        // A post without a published flag counts as published.
        post.published = object.value(u"published").toBool(true);
        // A missing postid reads as 0 and an unparseable date as invalid; either marks the post
        // damaged.
        if (post.id <= 0 || !post.created.isValid())
            return false;
        *highestId = std::max(*highestId, post.id);
        blog->posts.append(post);
    }
    return true;
}

bool BlogFile::save(const QList<SandboxBlog>& blogs, int nextPostId, QString* error) const
{
    QJsonArray stored;
    for (const SandboxBlog& blog : blogs)
        stored.append(blogToJson(blog));
    // Blogs left unmatched by the last load follow the caller's blogs, unchanged.
    for (const QJsonValue& other : m_otherBlogs)
        stored.append(other);
    QJsonObject root;
    root.insert(u"format", 1);
    root.insert(u"nextPostId", nextPostId);
    root.insert(u"blogs", stored);

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString());
        return false;
    }
    file.write(QJsonDocument(root).toJson());
    // commit replaces the file only if every write succeeded; otherwise the previous file stays in
    // place.
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}

QJsonObject BlogFile::blogToJson(const SandboxBlog& blog)
{
    QJsonArray posts;
    for (const SandboxPost& post : blog.posts) {
        QJsonObject object;
        // Post keys match the ones postsFromJson reads, so saved posts load back into the same
        // fields.
        object.insert(u"postid", post.id);
        object.insert(u"userid", post.userId);
        object.insert(u"title", post.title);
        object.insert(u"body", post.body);
        object.insert(u"dateCreated", post.created.toUTC().toString(Qt::ISODate));
        object.insert(u"published", post.published);
        posts.append(object);
    }
    QJsonObject object;
    object.insert(u"blogid", blog.id);
    object.insert(u"blogName", blog.name);
    object.insert(u"mainTemplate", blog.mainTemplate);
    object.insert(u"archiveTemplate", blog.archiveTemplate);
    object.insert(u"posts", posts);
    return object;
}
