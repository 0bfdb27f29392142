/*
 * Fetches the account's blog list through GetUsersBlogs and reports progress on the status line.
 * An EBloggerException from the server is shown to the user and turned into an empty result.
 */
#include "publishing/blog_list_retrieval.h"

#include "core/account_details.h"
#include "platform/prompter.h"
#include "protocol/ebloggerexception.h"
#include "protocol/tblogger.h"

std::optional<TBlogList> retrieveBlogs(TBlogger& blogger, const AccountDetails& account,
                                       const StatusLine& status)
{
    // Both status texts appear back to back, before the single request is sent.
    status(QStringLiteral("Retrieving User information.."));
    status(QStringLiteral("Retrieving Blog information.."));
    try {
        TBlogList blogs = blogger.GetUsersBlogs(account.username, account.password);
        status(QStringLiteral("Parsing Blog information.."));
        return blogs;
    } catch (const EBloggerException& fault) {
        // The server's own text comes first in a plain box, then the general warning follows.
        prompter().message(MessageIcon::None, fault.message());
        prompter().message(
            MessageIcon::Warning,
            QStringLiteral("Cannot retrieve your blogs on this server.\r\n"
                           "This could mean that either the server is down, or that this \r\n"
                           "server does not support xml-rpc api calls."));
        return std::nullopt;
    }
}
