#pragma once

#include "core/account_details.h"
#include "core/document_state.h"
#include "shell/run_config.h"

#include <QString>
#include <memory>

class TBlogger;

// The state of the run that the windows share: the active account and its
// details, the document in the editor, the run-time copies of the settings
// and the Blogger client of the active account. The main window owns one and
// hands it on by reference.
class Session {
public:
    Session();
    ~Session();

    // The active account; empty when none is chosen.
    QString accountName;
    // The active account's details; the readiness check may put a password
    // into them for the rest of the run.
    AccountDetails details;
    DocumentState document;
    RunConfig config;

    // The client of the last refresh, through which posts are deleted; when
    // none ran yet, one made now for the active account, which then becomes
    // the current client. Throws GeneralError when the account's port is not
    // a number.
    TBlogger& client();
    bool hasClient() const { return m_client != nullptr; }
    void setClient(std::unique_ptr<TBlogger> client);
    // The client must never reach the server of an account before, let alone
    // with the next one's credentials.
    void dropClient() { m_client.reset(); }
    // A new client for the active account, made the current one. A refresh
    // holds on to it, so that one started while it lets events run does not
    // pull the client from under it.
    std::shared_ptr<TBlogger> makeClient();

private:
    std::shared_ptr<TBlogger> m_client;
};
