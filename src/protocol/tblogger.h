#pragma once

#include "protocol/client_settings.h"
#include "protocol/retrieved_post.h"
#include "protocol/tblog.h"
#include "protocol/tbloglist.h"
#include "protocol/tblogpostlist.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCaller;
class TFunction;
class TResult;
class TStruct;

// Template kinds of the template calls; any other number sends no kind at all.
enum TemplateKind : int { MainTemplate = 0, ArchiveIndexTemplate = 1 };

// The client of one blog server's Blogger XML-RPC interface. A fault or a
// screened-out answer raises EBloggerException; an answer of the wrong kind,
// a failed conversion and HTTP failures raise GeneralError.
class TBlogger {
public:
    TBlogger(const QString& host, int port, const QString& path, const ClientSettings& settings);
    ~TBlogger();

    TBlogList GetUsersBlogs(const QString& user, const QString& password);
    // The new post's id; a server that sends it as an integer gives its decimal text.
    QString NewPost(const TBlog& blog, const QString& user, const QString& password,
                    const QString& content, bool publish);
    bool EditPost(const QString& postId, const QString& user, const QString& password,
                  const QString& content, bool publish);
    bool DeletePost(const QString& postId, const QString& user, const QString& password,
                    bool publish);
    // Hands every post to the writer before returning it. Any failure within one
    // post (a missing or mistyped member, a write that fails) leaves that post
    // out silently; a fault or a non-array answer gives an empty list.
    TBlogPostList GetRecentPosts(const TBlog& blog, const QString& user, const QString& password,
                                 int count, const RetrievedPostWriter& writer);
    QString GetTemplate(const TBlog& blog, const QString& user, const QString& password,
                        int templateKind);
    bool SetTemplate(const TBlog& blog, const QString& user, const QString& password,
                     const QString& templateText, int templateKind);

    // The names of the server's methods (system.listMethods).
    QStringList ListMethods();
    // Uploads the file with metaWeblog.newMediaObject, its base64 made while
    // it is sent; the address the server answers for it. bodySent is told as
    // the request goes out. A file that cannot be read raises GeneralError.
    QString NewMediaObject(const TBlog& blog, const QString& user, const QString& password,
                           const QString& name, const QString& mimeType, const QString& filePath,
                           const std::function<void(qint64, qint64)>& bodySent = {});

private:
    TFunction call(const QString& method) const;
    const TResult& answerOf(TFunction& function);
    static TBlogPost readPost(const TStruct& item, const TBlog& blog,
                              const RetrievedPostWriter& writer);

    std::unique_ptr<TCaller> m_caller;
};
