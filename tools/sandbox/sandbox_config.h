#pragma once

#include "sandbox_blog.h"
#include "sandbox_user.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The users and blogs the sandbox starts with, read from a JSON file (see
// README.md next to this file). Blogs without templates get the shipped ones.
class SandboxConfig {
public:
    static SandboxConfig defaults();
    static std::optional<SandboxConfig> load(const QString& path, QString* error);

    QList<SandboxUser> users;
    QList<SandboxBlog> blogs;

private:
    static std::optional<SandboxConfig> parse(const QByteArray& json, QString* error);
    static std::optional<SandboxUser> parseUser(const QJsonObject& object, QString* error);
    static std::optional<SandboxBlog> parseBlog(const QJsonObject& object,
                                                const QList<SandboxUser>& users, QString* error);
    static bool parsePosts(const QJsonObject& object, const QList<SandboxUser>& users,
                           SandboxBlog* blog, QString* error);
};
