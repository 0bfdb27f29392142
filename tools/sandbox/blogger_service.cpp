/*
 * Serves the Blogger XML-RPC methods, plus metaWeblog.newMediaObject and system.listMethods, over
 * a BlogStore and a MediaStore. call looks the method name up in a static table of member
 * pointers, wraps the parameters in CallArguments and runs the handler; any RpcFault the handler
 * throws becomes the answer. Handlers read and type-check their parameters first, then sign in,
 * then check that the user belongs to the blog, and only after that read or change the store. A
 * store that cannot save its change becomes a fault with code 500 through stored.
 */
#include "blogger_service.h"

#include "post_content.h"

#include <QHash>

#include <algorithm>

namespace {

// Parameter names as they appear in fault messages about missing or mistyped arguments.
const QString appKey = QStringLiteral("appkey");
const QString username = QStringLiteral("username");
const QString password = QStringLiteral("password");
const QString blogIdName = QStringLiteral("blogid");
const QString postIdName = QStringLiteral("postid");
const QString content = QStringLiteral("content");
const QString publish = QStringLiteral("publish");
const QString templateType = QStringLiteral("templateType");

// Only the exact names main and archiveIndex are accepted, case included. Anything else is an
// invalid-parameters fault.
BlogStore::Template templateKind(const QString& name)
{
    if (name == u"main")
        return BlogStore::Template::Main;
    if (name == u"archiveIndex")
        return BlogStore::Template::ArchiveIndex;
    throw RpcFault{RpcFaultCode::InvalidParams,
                   QStringLiteral("server error. invalid method parameters: the template type "
                                  "must be \"main\" or \"archiveIndex\", not \"%1\"")
                       .arg(name)};
}

// why is the store's error text, which is appended to the fault message.
void stored(bool done, const QString& why)
{
    if (!done)
        throw RpcFault{500, QStringLiteral("The change could not be stored: %1").arg(why)};
}

QDateTime nowToTheSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Dropping the milliseconds leaves created times in whole seconds. Posts made in the same
    // second are then ordered by id in newestFirst.
    return now.addMSecs(-now.time().msec());
}

const QString templateRefusal =
    QStringLiteral("Sorry, you are not allowed to edit the templates of this site.");

} // namespace

BloggerService::BloggerService(BlogStore& store, MediaStore& media, SiteAddress site)
    : m_store(store)
    , m_media(media)
    , m_site(std::move(site))
{
}

const QHash<QString, BloggerService::Handler>& BloggerService::handlers()
{
    // Built once, on first use. listMethods reports exactly these keys.
    static const QHash<QString, Handler> table = {
        {QStringLiteral("blogger.getUsersBlogs"), &BloggerService::getUsersBlogs},
        {QStringLiteral("blogger.getUserInfo"), &BloggerService::getUserInfo},
        {QStringLiteral("blogger.getPost"), &BloggerService::getPost},
        {QStringLiteral("blogger.getRecentPosts"), &BloggerService::getRecentPosts},
        {QStringLiteral("blogger.newPost"), &BloggerService::newPost},
        {QStringLiteral("blogger.editPost"), &BloggerService::editPost},
        {QStringLiteral("blogger.deletePost"), &BloggerService::deletePost},
        {QStringLiteral("blogger.getTemplate"), &BloggerService::getTemplate},
        {QStringLiteral("blogger.setTemplate"), &BloggerService::setTemplate},
        {QStringLiteral("metaWeblog.newMediaObject"), &BloggerService::newMediaObject},
        {QStringLiteral("system.listMethods"), &BloggerService::listMethods},
    };
    return table;
}

BloggerService::Answer BloggerService::call(const RpcCall& call)
{
    // value returns a null member pointer for an unknown name, and that is what the check below
    // tests.
    const Handler handler = handlers().value(call.methodName);
    if (!handler) {
        return RpcFault{RpcFaultCode::MethodNotFound,
                        QStringLiteral("server error. requested method %1 does not exist.")
                            .arg(call.methodName)};
    }
    try {
        // Only RpcFault is caught; any other exception leaves call.
        return (this->*handler)(CallArguments(call.methodName, call.params));
    } catch (const RpcFault& fault) {
        return fault;
    }
}

RpcValue BloggerService::getUsersBlogs(const CallArguments& args)
{
    // Blogger's parameter order: appkey at 0, user name and password at 1 and 2.
    const SandboxUser& user = signIn(args, 1);
    RpcValue list = RpcValue::makeArray();
    for (const SandboxBlog* blog : m_store.blogsOf(user)) {
        RpcValue entry = RpcValue::makeStruct();
        // Every member is reported as an admin.
        entry.insert(QStringLiteral("isAdmin"), RpcValue::fromBool(true));
        entry.insert(QStringLiteral("url"), RpcValue::fromString(m_site.blog(blog->id)));
        entry.insert(QStringLiteral("blogid"), RpcValue::fromString(blog->id));
        entry.insert(QStringLiteral("blogName"), RpcValue::fromString(blog->name));
        entry.insert(QStringLiteral("xmlrpc"), RpcValue::fromString(m_site.endpoint()));
        list.append(entry);
    }
    return list;
}

RpcValue BloggerService::getUserInfo(const CallArguments& args)
{
    const SandboxUser& user = signIn(args, 1);
    RpcValue info = RpcValue::makeStruct();
    info.insert(QStringLiteral("nickname"), RpcValue::fromString(user.nickname));
    info.insert(QStringLiteral("userid"), RpcValue::fromString(user.userId));
    info.insert(QStringLiteral("url"), RpcValue::fromString(user.url));
    info.insert(QStringLiteral("lastname"), RpcValue::fromString(user.lastName));
    info.insert(QStringLiteral("firstname"), RpcValue::fromString(user.firstName));
    info.insert(QStringLiteral("email"), RpcValue::fromString(user.email));
    return info;
}

RpcValue BloggerService::getPost(const CallArguments& args)
{
    // The post id is read before signing in, so a malformed call faults on its parameters before
    // its credentials are checked.
    const QString postId = args.id(1, postIdName);
    const SandboxUser& user = signIn(args, 2);
    return postStruct(writablePost(postId, user));
}

RpcValue BloggerService::getRecentPosts(const CallArguments& args)
{
    const QString blogId = args.id(1, blogIdName);
    const int count = args.number(4, QStringLiteral("numberOfPosts"));
    const SandboxUser& user = signIn(args, 2);
    const SandboxBlog& blog =
        writableBlog(blogId, user, QStringLiteral("Sorry, you cannot edit posts on this site."));
    // Unlike the rendered pages, this list includes unpublished posts.
    const QList<SandboxPost> posts = BlogStore::newestFirst(blog.posts);
    RpcValue list = RpcValue::makeArray();
    // A negative count gives an empty list, and a count above the number of posts gives all of
    // them; for example, a count of 3 on a blog with 10 posts returns the three newest.
    for (const SandboxPost& post : posts.mid(0, std::max(count, 0)))
        list.append(postStruct(post));
    return list;
}

RpcValue BloggerService::newPost(const CallArguments& args)
{
    const QString blogId = args.id(1, blogIdName);
    const QString text = args.text(4, content);
    const bool published = args.flag(5, publish);
    const SandboxUser& user = signIn(args, 2);
    // Called only for its checks: it throws when the blog is unknown or the user is not a member.
    writableBlog(blogId, user, QStringLiteral("Sorry, you are not allowed to post on this site."));
    SandboxPost post;
    // The content carries title and body together. PostContent::split separates them, and
    // postStruct joins them back.
    PostContent::split(text, &post.title, &post.body);
    post.userId = user.userId;
    post.created = nowToTheSecond();
    post.published = published;
    QString error;
    const int id = m_store.addPost(blogId, post, &error);
    // addPost returns 0 only when the save failed, so that is the fault case.
    stored(id != 0, error);
    return RpcValue::fromInt(id);
}

RpcValue BloggerService::editPost(const CallArguments& args)
{
    const QString postId = args.id(1, postIdName);
    const QString text = args.text(4, content);
    const bool published = args.flag(5, publish);
    const SandboxUser& user = signIn(args, 2);
    // Membership is checked for the blog that holds the post, not for a blog the client names.
    const int id = writablePost(postId, user).id;
    QString title;
    QString body;
    PostContent::split(text, &title, &body);
    QString error;
    stored(m_store.updatePost(id, title, body, published, &error), error);
    return RpcValue::fromBool(true);
}

RpcValue BloggerService::deletePost(const CallArguments& args)
{
    const QString postId = args.id(1, postIdName);
    // The publish flag must be present and a boolean, but its value is not used.
    args.flag(4, publish);
    const SandboxUser& user = signIn(args, 2);
    const int id = writablePost(postId, user).id;
    QString error;
    stored(m_store.removePost(id, &error), error);
    return RpcValue::fromBool(true);
}

RpcValue BloggerService::getTemplate(const CallArguments& args)
{
    const QString blogId = args.id(1, blogIdName);
    // The template type is checked before sign-in, like the other parameters.
    const BlogStore::Template kind = templateKind(args.text(4, templateType));
    const SandboxUser& user = signIn(args, 2);
    const SandboxBlog& blog = writableBlog(blogId, user, templateRefusal);
    return RpcValue::fromString(kind == BlogStore::Template::Main ? blog.mainTemplate
                                                                  : blog.archiveTemplate);
}

RpcValue BloggerService::setTemplate(const CallArguments& args)
{
    const QString blogId = args.id(1, blogIdName);
    const QString text = args.text(4, QStringLiteral("template"));
    const BlogStore::Template kind = templateKind(args.text(5, templateType));
    const SandboxUser& user = signIn(args, 2);
    writableBlog(blogId, user, templateRefusal);
    QString error;
    stored(m_store.setTemplate(blogId, kind, text, &error), error);
    return RpcValue::fromBool(true);
}

RpcValue BloggerService::newMediaObject(const CallArguments& args)
{
    // This method takes no appkey: the blog id is at 0, the credentials at 1 and 2, and the file
    // struct at 3.
    const QString blogId = args.id(0, blogIdName);
    const QString object = QStringLiteral("struct");
    const QString name =
        args.member(3, object, QStringLiteral("name"), RpcValue::Kind::String).toString();
    const QByteArray bits =
        args.member(3, object, QStringLiteral("bits"), RpcValue::Kind::Base64).toByteArray();
    const SandboxUser& user = signInWithoutKey(args, 1);
    writableBlog(blogId, user, QStringLiteral("Sorry, you are not allowed to upload files."));
    // The name is checked before anything is written.
    if (!MediaStore::acceptableName(name))
        throw RpcFault{
            500, QStringLiteral("Could not write file %1: the name is not allowed.").arg(name)};
    QString error;
    // stored holds the file name the media store used. It is returned under "file" and used to
    // build the url.
    const std::optional<QString> stored = m_media.store(blogId, name, bits, &error);
    if (!stored)
        throw RpcFault{500, QStringLiteral("Could not write file %1 (%2)").arg(name, error)};
    RpcValue answer = RpcValue::makeStruct();
    answer.insert(QStringLiteral("file"), RpcValue::fromString(*stored));
    // The root's last character is dropped before the media path is appended.
    answer.insert(QStringLiteral("url"), RpcValue::fromString(m_site.root().chopped(1) +
                                                              MediaStore::path(blogId, *stored)));
    return answer;
}

RpcValue BloggerService::listMethods(const CallArguments&)
{
    // Sorted so the list comes back in a fixed order; it includes system.listMethods itself.
    QStringList names = handlers().keys();
    names.sort();
    RpcValue list = RpcValue::makeArray();
    for (const QString& name : std::as_const(names))
        list.append(RpcValue::fromString(name));
    return list;
}

const SandboxUser& BloggerService::signIn(const CallArguments& args, int nameIndex) const
{
    // Only the presence of the application key is checked, not its value or type.
    args.require(0, appKey);
    return signInWithoutKey(args, nameIndex);
}

const SandboxUser& BloggerService::signInWithoutKey(const CallArguments& args, int nameIndex) const
{
    const SandboxUser* user =
        m_store.signIn(args.text(nameIndex, username), args.text(nameIndex + 1, password));
    if (!user)
        throw RpcFault{403, QStringLiteral("Incorrect username or password.")};
    return *user;
}

const SandboxBlog& BloggerService::writableBlog(const QString& blogId, const SandboxUser& user,
                                                const QString& refusal) const
{
    const SandboxBlog* blog = m_store.blog(blogId);
    if (!blog)
        throw RpcFault{404, QStringLiteral("Invalid blog ID.")};
    // Membership is tested by user name, the same test BlogStore::blogsOf uses.
    if (!blog->members.contains(user.name))
        throw RpcFault{401, refusal};
    return *blog;
}

const SandboxPost& BloggerService::writablePost(const QString& postId,
                                                const SandboxUser& user) const
{
    bool numeric = false;
    // A non-numeric id such as "abc" fails toInt and gets the same 404 as an unknown number.
    // CallArguments::id has already trimmed the text and turned int ids into decimal text.
    const int id = postId.toInt(&numeric);
    const SandboxBlog* blog = numeric ? m_store.blogOfPost(id) : nullptr;
    if (!blog)
        throw RpcFault{404, QStringLiteral("Invalid post ID.")};
    if (!blog->members.contains(user.name))
        throw RpcFault{401, QStringLiteral("Sorry, you are not allowed to edit this post.")};
    // blogOfPost found this post, so this lookup does not come back null.
    return *m_store.post(id);
}

RpcValue BloggerService::postStruct(const SandboxPost& post) const
{
    RpcValue entry = RpcValue::makeStruct();
    entry.insert(QStringLiteral("userid"), RpcValue::fromString(post.userId));
    entry.insert(QStringLiteral("dateCreated"), RpcValue::fromDateTime(post.created));
    entry.insert(QStringLiteral("content"), RpcValue::fromString(PostContent::join(post)));
    // The post id is sent as a string, the form that id reads back.
    entry.insert(QStringLiteral("postid"), RpcValue::fromString(QString::number(post.id)));
    return entry;
}
