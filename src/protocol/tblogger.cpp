/*
 * Turns the Blogger XML-RPC methods into calls on one owned TCaller. Each method builds a
 * TFunction, usually through call(), appends its parameters in the order the server expects, sends
 * it, and turns the TResult into a plain value or an exception. The TResult is a reference into
 * the caller and is valid only until its next call, so each method reads what it needs before
 * returning. GetRecentPosts reads each post through readPost, which records the last retrieved id
 * and hands the post to the writer.
 */
#include "protocol/tblogger.h"

#include "platform/general_error.h"
#include "protocol/ebloggerexception.h"
#include "protocol/last_retrieved_post_id.h"
#include "protocol/media_request_body.h"
#include "protocol/tarray.h"
#include "protocol/tcaller.h"
#include "protocol/tfunction.h"
#include "protocol/tstruct.h"

namespace {

void addTemplateKind(TFunction& function, int templateKind)
{
    // Only 0 and 1 add a parameter; a kind of 2 sends blogger.getTemplate with just the key,
    // blogid, user and password.
    if (templateKind == MainTemplate)
        function.AddStringParam("main");
    else if (templateKind == ArchiveIndexTemplate)
        function.AddStringParam("archiveIndex");
}

// Servers send ids as strings or as integers.
QString idText(const TStruct& item, const QString& key)
{
    // IsInteger raises GeneralError when the key is missing, so a struct without it fails here; an
    // integer id 42 becomes "42".
    return item.IsInteger(key) ? QString::number(item.GetInteger(key)) : item.GetString(key);
}

} // namespace

// The caller is made here and owned for the object's life; EndpointUrl and request() read these
// fields again on every call.
TBlogger::TBlogger(const QString& host, int port, const QString& path,
                   const ClientSettings& settings)
    : m_caller(std::make_unique<TCaller>())
{
    m_caller->host = host;
    m_caller->port = port;
    m_caller->path = path;
    m_caller->settings = settings;
}

TBlogger::~TBlogger() = default;

TFunction TBlogger::call(const QString& method) const
{
    TFunction function(method);
    // The application key always goes first, ahead of whatever the method appends.
    function.AddStringParam(m_caller->settings.applicationKey);
    return function;
}

const TResult& TBlogger::answerOf(TFunction& function)
{
    // A server fault, an empty or non-XML answer screened by the caller, or a badly formed
    // document all come back as an error result and are raised here with their text.
    const TResult& result = m_caller->CallMethod(function);
    if (result.IsError())
        throw EBloggerException(result.GetErrorString());
    return result;
}

TBlogList TBlogger::GetUsersBlogs(const QString& user, const QString& password)
{
    TFunction function = call("blogger.getUsersBlogs");
    function.AddStringParam(user);
    function.AddStringParam(password);
    // The answer is checked without answerOf, so one branch covers both cases; a fault raises
    // EBloggerException with the fault text.
    const TResult& result = m_caller->CallMethod(function);
    // Neither a fault nor an array: GetErrorString names the wrong kind.
    if (!result.IsArray())
        throw EBloggerException(result.GetErrorString());
    TBlogList blogs;
    const TArray& items = result.GetArray();
    // Every blog needs blogid, url and blogName; a missing or mistyped member raises GeneralError
    // and the whole list is lost, unlike GetRecentPosts, which skips such items.
    for (int i = 0; i < items.Count(); ++i) {
        const TStruct& item = items.GetStruct(i);
        TBlog blog;
        blog.blogid = idText(item, "blogid");
        blog.url = item.GetString("url");
        blog.blogName = item.GetString("blogName");
        blogs.Add(std::move(blog));
    }
    return blogs;
}

QString TBlogger::NewPost(const TBlog& blog, const QString& user, const QString& password,
                          const QString& content, bool publish)
{
    TFunction function = call("blogger.newPost");
    for (const QString& text : {blog.blogid, user, password, content})
        function.AddStringParam(text);
    function.AddBooleanParam(publish);
    const TResult& result = answerOf(function);
    // The post exists once the server answers: an integer id is still its id.
    return result.IsInteger() ? QString::number(result.GetInteger()) : result.GetString();
}

bool TBlogger::EditPost(const QString& postId, const QString& user, const QString& password,
                        const QString& content, bool publish)
{
    TFunction function = call("blogger.editPost");
    for (const QString& text : {postId, user, password, content})
        function.AddStringParam(text);
    function.AddBooleanParam(publish);
    return answerOf(function).GetBoolean();
}

bool TBlogger::DeletePost(const QString& postId, const QString& user, const QString& password,
                          bool publish)
{
    TFunction function = call("blogger.deletePost");
    for (const QString& text : {postId, user, password})
        function.AddStringParam(text);
    function.AddBooleanParam(publish);
    const TResult& result = answerOf(function);
    // Checking the kind here means a non-boolean reply raises this GeneralError rather than
    // GetBoolean's.
    if (!result.IsBoolean())
        throw GeneralError("Post Deleted");
    return result.GetBoolean();
}

TBlogPostList TBlogger::GetRecentPosts(const TBlog& blog, const QString& user,
                                       const QString& password, int count,
                                       const RetrievedPostWriter& writer)
{
    TFunction function = call("blogger.getRecentPosts");
    for (const QString& text : {blog.blogid, user, password})
        function.AddStringParam(text);
    function.AddIntegerParam(count);
    // Only the answer is screened this way; HTTP and decoding failures raised by CallMethod still
    // reach the caller.
    const TResult& result = m_caller->CallMethod(function);
    TBlogPostList posts;
    if (result.IsError() || !result.IsArray())
        return posts;
    const TArray& items = result.GetArray();
    for (int i = 0; i < items.Count(); ++i) {
        try {
            // A post dropped here may already have been written and recorded as the last retrieved
            // id, since readPost does both before its last read.
            posts.Add(readPost(items.GetStruct(i), blog, writer));
        } catch (const std::exception&) {
            // One unusable or unwritable post does not keep the others out.
        }
    }
    return posts;
}

TBlogPost TBlogger::readPost(const TStruct& item, const TBlog& blog,
                             const RetrievedPostWriter& writer)
{
    TBlogPost post;
    // IsString raises when postid is missing, so such a post fails with "key not found" rather
    // than the message below.
    if (item.IsString("postid"))
        post.postid = item.GetString("postid");
    else if (item.IsInteger("postid"))
        post.postid = QString::number(item.GetInteger("postid"));
    else
        throw GeneralError("TStruct.GetString(postid) - Item is not a string");
    // Recorded before the other members are checked, so after the loop it holds the last readable
    // id in answer order, even from a post then left out.
    setLastRetrievedPostId(post.postid);
    // IsDate raises on a missing dateCreated, dropping the post; only a member of another kind
    // falls back to the current time.
    post.dateCreated =
        item.IsDate("dateCreated") ? item.GetDate("dateCreated") : QDateTime::currentDateTime();
    post.content = item.GetString("content");
    // The writer sees the post before userid is read, so a post without userid is written yet
    // missing from the returned list.
    writer(RetrievedPost{post.postid, post.content, post.dateCreated, blog.blogName});
    post.userid = item.GetString("userid");
    return post;
}

QString TBlogger::GetTemplate(const TBlog& blog, const QString& user, const QString& password,
                              int templateKind)
{
    TFunction function = call("blogger.getTemplate");
    for (const QString& text : {blog.blogid, user, password})
        function.AddStringParam(text);
    addTemplateKind(function, templateKind);
    return answerOf(function).GetString();
}

bool TBlogger::SetTemplate(const TBlog& blog, const QString& user, const QString& password,
                           const QString& templateText, int templateKind)
{
    TFunction function = call("blogger.setTemplate");
    for (const QString& text : {blog.blogid, user, password, templateText})
        function.AddStringParam(text);
    addTemplateKind(function, templateKind);
    return answerOf(function).GetBoolean();
}

QStringList TBlogger::ListMethods()
{
    // Built directly rather than through call(), so no application key is added and the call has
    // no parameters.
    TFunction function("system.listMethods");
    const TResult& result = answerOf(function);
    if (!result.IsArray())
        throw GeneralError("The server did not answer with a list of methods");
    QStringList names;
    const TArray& items = result.GetArray();
    for (int i = 0; i < items.Count(); ++i)
        names.append(items.GetText(i));
    return names;
}

QString TBlogger::NewMediaObject(const TBlog& blog, const QString& user, const QString& password,
                                 const QString& name, const QString& mimeType,
                                 const QString& filePath,
                                 const std::function<void(qint64, qint64)>& bodySent)
{
    // The document comes from the file as it is sent, not from a TFunction, so answerOf cannot be
    // used and its fault check is repeated below.
    MediaRequestBody body({blog.blogid, user, password, name, mimeType, filePath});
    QString error;
    if (!body.open(&error))
        throw GeneralError(QString("%1 cannot be read: %2").arg(filePath, error));
    const TResult& result = m_caller->CallStreamed(body.source(), bodySent);
    if (result.IsError())
        throw EBloggerException(result.GetErrorString());
    if (result.Value().kind() != ValueKind::Struct)
        throw GeneralError("The server did not answer the upload with a struct");
    // A struct without a string url member raises GeneralError from GetString.
    return result.Value().toStruct().GetString("url");
}
