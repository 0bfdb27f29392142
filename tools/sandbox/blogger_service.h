#pragma once

#include "blog_store.h"
#include "call_arguments.h"
#include "media_store.h"
#include "rpc_call.h"
#include "site_address.h"

#include <QHash>

#include <variant>

// The Blogger methods of the endpoint, with the MetaWeblog media upload and
// the method list. Every call signs in with a user name
// and password; answers and faults have the types and codes common blog
// servers use, so a client meets here what it meets out there.
class BloggerService {
public:
    using Answer = std::variant<RpcValue, RpcFault>;

    BloggerService(BlogStore& store, MediaStore& media, SiteAddress site);

    Answer call(const RpcCall& call);

private:
    // Handlers throw RpcFault for every call they refuse.
    using Handler = RpcValue (BloggerService::*)(const CallArguments&);
    static const QHash<QString, Handler>& handlers();

    RpcValue getUsersBlogs(const CallArguments& args);
    RpcValue getUserInfo(const CallArguments& args);
    RpcValue getPost(const CallArguments& args);
    RpcValue getRecentPosts(const CallArguments& args);
    RpcValue newPost(const CallArguments& args);
    RpcValue editPost(const CallArguments& args);
    RpcValue deletePost(const CallArguments& args);
    RpcValue getTemplate(const CallArguments& args);
    RpcValue setTemplate(const CallArguments& args);
    RpcValue newMediaObject(const CallArguments& args);
    RpcValue listMethods(const CallArguments& args);

    // Reads the application key, then user name and password from nameIndex on.
    const SandboxUser& signIn(const CallArguments& args, int nameIndex) const;
    // User name and password from nameIndex on, for calls without a key.
    const SandboxUser& signInWithoutKey(const CallArguments& args, int nameIndex) const;
    const SandboxBlog& writableBlog(const QString& blogId, const SandboxUser& user,
                                    const QString& refusal) const;
    const SandboxPost& writablePost(const QString& postId, const SandboxUser& user) const;
    RpcValue postStruct(const SandboxPost& post) const;

    BlogStore& m_store;
    MediaStore& m_media;
    SiteAddress m_site;
};
