#include "shell/blogger_client_setup.h"

#include "protocol/xmlrpc_text.h"
#include "shell/client_settings_store.h"

std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path)
{
    const int port = textToInteger(portText);
    return std::make_unique<TBlogger>(address, port, path, readClientSettings());
}
