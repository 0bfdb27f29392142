#pragma once

#include "blog_file.h"
#include "sandbox_config.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Everything the sandbox holds: its users and their blogs. With a data folder
// every change is written to disk before it counts; a change that cannot be
// written is undone.
class BlogStore {
public:
    enum class Template { Main, ArchiveIndex };

    explicit BlogStore(const SandboxConfig& config);

    // Keeps the blogs in dataFolder/blogs.json from now on, picking up what an
    // earlier run left there. An empty folder keeps them in memory only.
    bool open(const QString& dataFolder, QString* error);

    // The user with that name and password, or null.
    const SandboxUser* signIn(const QString& name, const QString& password) const;
    const SandboxUser* userById(const QString& userId) const;
    QList<const SandboxBlog*> blogsOf(const SandboxUser& user) const;
    const QList<SandboxBlog>& blogs() const { return m_blogs; }
    const SandboxBlog* blog(const QString& id) const;
    // The blog holding the post, or null when no blog has it.
    const SandboxBlog* blogOfPost(int postId) const;
    const SandboxPost* post(int postId) const;
    // Newest first; posts of the same second newest id first.
    static QList<SandboxPost> newestFirst(QList<SandboxPost> posts);

    // The id of the new post, or 0 when it could not be stored.
    int addPost(const QString& blogId, SandboxPost post, QString* error);
    bool updatePost(int postId, const QString& title, const QString& body, bool published,
                    QString* error);
    bool removePost(int postId, QString* error);
    bool setTemplate(const QString& blogId, Template kind, const QString& text, QString* error);

private:
    SandboxBlog* editableBlog(const QString& id);
    SandboxPost* editablePost(int postId);
    void numberSeedPosts();
    bool commit(const std::function<void()>& change, QString* error);

    QList<SandboxUser> m_users;
    QList<SandboxBlog> m_blogs;
    int m_nextPostId = 1;
    std::unique_ptr<BlogFile> m_file;
};
