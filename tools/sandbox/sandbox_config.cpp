/*
 * Turns the sandbox's JSON setup into users and blogs, each blog with its seed posts. parse reads
 * all users before any blog, because each blog's member list and each post's author are checked
 * against the users already read. The first invalid entry stops parsing: its message goes into the
 * caller's error string and nullopt comes back, so the caller gets either a whole config or none.
 * load adds the file path to that message, and defaults parses the bundled resource and asserts
 * that it parses.
 */
#include "sandbox_config.h"

#include "post_content.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

QString resourceText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Ids may be written as numbers or as text; they are held as text.
QString idText(const QJsonValue& value)
{
    // A whole number 7 becomes "7". A value that is neither a number nor a string, such as true,
    // gives an empty string and so counts as missing.
    if (value.isDouble())
        return QString::number(value.toInteger());
    return value.toString();
}

const SandboxUser* findUser(const QList<SandboxUser>& users, const QString& name)
{
    for (const SandboxUser& user : users) {
        if (user.name == name)
            return &user;
    }
    return nullptr;
}

} // namespace

SandboxConfig SandboxConfig::defaults()
{
    QString error;
    const std::optional<SandboxConfig> config =
        parse(resourceText(QStringLiteral(":/sandbox/default-config.json")).toUtf8(), &error);
    // The bundled file has to parse; Q_ASSERT_X checks this only in debug builds.
    Q_ASSERT_X(config, "SandboxConfig::defaults", qPrintable(error));
    return *config;
}

std::optional<SandboxConfig> SandboxConfig::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::optional<SandboxConfig> config = parse(file.readAll(), error);
    // Prefixing turns "not a JSON object" into "<path>: not a JSON object".
    if (!config)
        *error = path + ": " + *error;
    return config;
}

std::optional<SandboxConfig> SandboxConfig::parse(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A top-level JSON array is valid JSON but not an object, so it gets "not a JSON object"
    // rather than a parser message.
    if (!document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    SandboxConfig config;
    // A missing "users" key reads as an empty array, which gives no users. An entry that is not an
    // object reads as an empty object and then fails the check for the required fields.
    for (const QJsonValue& entry : document.object().value(u"users").toArray()) {
        std::optional<SandboxUser> user = parseUser(entry.toObject(), error);
        if (!user)
            return std::nullopt;
        config.users.append(*user);
    }
    QSet<QString> ids;
    for (const QJsonValue& entry : document.object().value(u"blogs").toArray()) {
        std::optional<SandboxBlog> blog = parseBlog(entry.toObject(), config.users, error);
        if (!blog)
            return std::nullopt;
        // A second blog with an id already seen stops parsing with an error that names the id.
        if (ids.contains(blog->id)) {
            *error = QStringLiteral("blog id \"%1\" is used twice").arg(blog->id);
            return std::nullopt;
        }
        ids.insert(blog->id);
        config.blogs.append(*blog);
    }
    return config;
}

std::optional<SandboxUser> SandboxConfig::parseUser(const QJsonObject& object, QString* error)
{
    SandboxUser user;
    user.name = object.value(u"username").toString();
    user.password = object.value(u"password").toString();
    if (user.name.isEmpty() || user.password.isEmpty()) {
        *error = QStringLiteral("every user needs a \"username\" and a \"password\"");
        return std::nullopt;
    }
    user.userId = idText(object.value(u"userid"));
    // A user without "userid" is known by their username, so every user carries a non-empty id for
    // the posts to store.
    if (user.userId.isEmpty())
        user.userId = user.name;
    // The nickname falls back to the username when it is absent or not a string.
    user.nickname = object.value(u"nickname").toString(user.name);
    user.firstName = object.value(u"firstname").toString();
    user.lastName = object.value(u"lastname").toString();
    user.email = object.value(u"email").toString();
    user.url = object.value(u"url").toString();
    return user;
}

std::optional<SandboxBlog> SandboxConfig::parseBlog(const QJsonObject& object,
                                                    const QList<SandboxUser>& users, QString* error)
{
    SandboxBlog blog;
    blog.id = idText(object.value(u"blogid"));
    blog.name = object.value(u"blogName").toString();
    if (blog.id.isEmpty() || blog.name.isEmpty()) {
        *error = QStringLiteral("every blog needs a \"blogid\" and a \"blogName\"");
        return std::nullopt;
    }
    // Blog ids end up in page addresses and in the data file.
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // "my-blog_2" passes. "my blog", "a/b" and any id longer than 64 characters are rejected.
    if (!idPattern.match(blog.id).hasMatch()) {
        *error =
            QStringLiteral("blog id \"%1\" may hold only letters, digits, - and _").arg(blog.id);
        return std::nullopt;
    }
    const QJsonValue members = object.value(u"users");
    // With no "users" key, every configured user becomes a member. An explicit empty list or null
    // leaves the blog with no members.
    if (members.isUndefined()) {
        for (const SandboxUser& user : users)
            blog.members.append(user.name);
    } else {
        for (const QJsonValue& member : members.toArray()) {
            if (!findUser(users, member.toString())) {
                *error = QStringLiteral("blog \"%1\" names the unknown user \"%2\"")
                             .arg(blog.id, member.toString());
                return std::nullopt;
            }
            blog.members.append(member.toString());
        }
    }
    // A template that is absent or not a string is replaced by the shipped one from the resources.
    blog.mainTemplate =
        object.value(u"mainTemplate")
            .toString(resourceText(QStringLiteral(":/sandbox/templates/main.html")));
    blog.archiveTemplate =
        object.value(u"archiveTemplate")
            .toString(resourceText(QStringLiteral(":/sandbox/templates/archive.html")));
    if (!parsePosts(object, users, &blog, error))
        return std::nullopt;
    return blog;
}

// Seed posts get their ids when the store is built; here they keep id 0.
bool SandboxConfig::parsePosts(const QJsonObject& object, const QList<SandboxUser>& users,
                               SandboxBlog* blog, QString* error)
{
    for (const QJsonValue& entry : object.value(u"posts").toArray()) {
        const QJsonObject post = entry.toObject();
        SandboxPost seeded;
        PostContent::split(post.value(u"content").toString(), &seeded.title, &seeded.body);
        // A post without an author goes to the blog's first member. If the blog has no members
        // this yields an empty name, which no user can have because parseUser rejects empty
        // usernames, so the post fails with "no known author".
        const QString author = post.value(u"author").toString(blog->members.value(0));
        const SandboxUser* user = findUser(users, author);
        if (!user) {
            *error = QStringLiteral("a post of blog \"%1\" has no known author").arg(blog->id);
            return false;
        }
        seeded.userId = user->userId;
        // The format is a four-digit year, month and day, a literal T, then 24-hour time with
        // seconds. Any other form, or a missing value, gives an invalid date and an error.
        seeded.created = QDateTime::fromString(post.value(u"dateCreated").toString(),
                                               QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
        if (!seeded.created.isValid()) {
            *error = QStringLiteral("a post of blog \"%1\" needs a \"dateCreated\" such as "
                                    "20261215T10:58:00")
                         .arg(blog->id);
            return false;
        }
        // A missing or non-boolean "publish" value publishes the post; only the boolean false
        // keeps it unpublished.
        seeded.published = post.value(u"publish").toBool(true);
        blog->posts.append(seeded);
    }
    return true;
}
