/*
 * Fills the Blog Details page's address, port and path from the blog's web address: the typed
 * address is read as a URL, endpoint discovery runs with the CA file from the client settings, and
 * the endpoint found is split into address, port and path. Each failing step shows a warning and
 * leaves the fields as they were typed.
 */
#include "accounts/find_settings.h"

#include "accounts/account_pages.h"
#include "accounts/endpoint_discovery.h"
#include "accounts/port_field.h"
#include "core/blog_address.h"
#include "platform/prompter.h"
#include "shell/client_settings_store.h"

#include <QApplication>
#include <QLineEdit>

void findSettings(const DetailsPage& page)
{
    const std::optional<QUrl> blog = webAddress(page.address->text());
    if (!blog) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("Type the blog's web address into Address first, "
                                          "for example https://blog.example.org/."));
        return;
    }
    DiscoveryLimits limits;
    limits.caFile = readDirectClientSettings().caFile;
    // Discovery runs to its end before this call returns; the wait cursor covers the whole of it
    // and is restored before any message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Discovery found = discoverEndpoint(*blog, limits);
    QApplication::restoreOverrideCursor();
    if (!found.endpoint) {
        prompter().message(MessageIcon::Warning, found.report);
        return;
    }
    const std::optional<BlogAddress> keys = readBlogAddress(
        found.endpoint->toString(QUrl::FullyEncoded), QStringLiteral("80"), QStringLiteral("/"));
    if (!keys) {
        // The message shows the URL in its readable form, while the parse above used the fully
        // encoded one.
        prompter().message(MessageIcon::Warning, unreadableAddressText(found.endpoint->toString()));
        return;
    }
    page.address->setText(keys->address);
    page.portnumber->setText(keys->port);
    page.rpcpath->setText(keys->path);
    prompter().message(MessageIcon::Information, found.report);
}
