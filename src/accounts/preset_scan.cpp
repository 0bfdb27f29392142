/*
 * Serves the crosspost preset scan: lists the catalogue's usable accounts in the order of the
 * account drop-down, and fetches one account's blogs from its server with GetUsersBlogs, turning
 * each blog into an unticked PresetRow carrying the account's address and path. The status
 * callback is told each phase and is given an empty text at the end.
 */
#include "accounts/preset_scan.h"

#include "accounts/server_catalogue.h"
#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"

#include <algorithm>

QStringList presetAccounts(const ServerCatalogue& catalogue)
{
    QStringList names;
    for (const QString& entry : catalogue.entries()) {
        if (catalogue.isUsable(entry))
            names.append(entry);
    }
    // The drop-down puts each account of an ascending list on top of the
    // previous ones, so names that compare equal end up in reverse file order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Reversing the ascending list gives descending order. Example: file order "blog" then "Blog"
    // stays so after the stable sort and becomes "Blog", "blog".
    std::reverse(names.begin(), names.end());
    return names;
}

QList<PresetRow> scanAccount(const ServerCatalogue& catalogue, const QString& account,
                             const ScanStatus& status)
{
    const std::optional<AccountDetails> details = catalogue.accountDetails(account);
    // Without a password or a user name there is nothing to sign in with, so no call is made.
    if (!details || details->password.isEmpty() || details->username.isEmpty())
        return {};
    const std::unique_ptr<TBlogger> blogger =
        setUpBloggerClient(details->address, details->port, details->path);
    status(QStringLiteral("Retrieving Blog information from ") + details->address);
    TBlogList blogs;
    try {
        blogs = blogger->GetUsersBlogs(details->username, details->password);
    } catch (const GeneralError&) {
        // A failed fetch returns here, before the status is emptied.
        return {};
    }
    status(QStringLiteral("Parsing Blog information"));
    QList<PresetRow> rows;
    for (const TBlog& blog : blogs)
        rows.append({blog.blogName, details->address, blog.blogid, account, false, details->path});
    status(QString());
    return rows;
}
