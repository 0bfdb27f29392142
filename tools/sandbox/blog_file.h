#pragma once

#include "sandbox_blog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The file that keeps the blogs' posts and templates between runs. Blogs the
// file holds but the configuration no longer names are carried along
// untouched, so a changed configuration never loses posts.
class BlogFile {
public:
    explicit BlogFile(QString path);

    bool exists() const;
    // Puts the stored templates and posts into the configured blogs of the
    // same id. Blogs the file does not know keep what they have.
    bool load(QList<SandboxBlog>* blogs, int* nextPostId, QString* error);
    // Writes everything whole: a failed write leaves the previous file.
    bool save(const QList<SandboxBlog>& blogs, int nextPostId, QString* error) const;

private:
    static QJsonObject blogToJson(const SandboxBlog& blog);
    static bool postsFromJson(const QJsonArray& posts, SandboxBlog* blog, int* highestId);

    QString m_path;
    QJsonArray m_otherBlogs;
};
