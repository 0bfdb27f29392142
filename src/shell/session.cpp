/*
 * Keeps the active account's Blogger client, making one on demand.
 */
#include "shell/session.h"

#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"

Session::Session() = default;
Session::~Session() = default;

TBlogger& Session::client()
{
    if (!m_client)
        makeClient();
    return *m_client;
}

void Session::setClient(std::unique_ptr<TBlogger> client)
{
    m_client = std::move(client);
}

std::shared_ptr<TBlogger> Session::makeClient()
{
    // The returned shared copy keeps this client alive even after dropClient() or a later
    // makeClient() replaces it.
    m_client = setUpBloggerClient(details.address, details.port, details.path);
    return m_client;
}
