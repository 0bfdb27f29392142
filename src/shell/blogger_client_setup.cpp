/*
 * Builds the Blogger client for one account by reading the address, port and path text into a
 * BlogAddress, turning its port into a number and adding the store's client settings.
 */
#include "shell/blogger_client_setup.h"

#include "core/blog_address.h"
#include "platform/general_error.h"
#include "protocol/xmlrpc_text.h"
#include "shell/client_settings_store.h"

std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path)
{
    const std::optional<BlogAddress> keys = readBlogAddress(address, portText, path);
    if (!keys)
        throw GeneralError(unreadableAddressText(address));
    const int port = textToInteger(keys->port);
    // readClientSettings runs only after the account's port has been read, so a bad account port
    // fails before a bad proxy port.
    return std::make_unique<TBlogger>(keys->address, port, keys->path, readClientSettings());
}
