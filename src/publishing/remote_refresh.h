#pragma once

#include <memory>

class MainCommands;
class RetrievalHost;
class TBlogger;

// refreshremote: fetches the recent posts of every blog of the active account
// into its document folder and rebuilds the article tree. The main window
// keeps one for the whole run; the client of its last run is the current
// client, through which posts are deleted from the tree.
class RemoteRefresh {
public:
    RemoteRefresh();
    ~RemoteRefresh();

    void refreshremote(MainCommands& commands, RetrievalHost& host);

    // The client of the last refresh; when none ran yet, one made for the
    // active account, which then becomes the current client. Throws
    // GeneralError when the account's port is not a number.
    TBlogger& currentClient(RetrievalHost& host);
    bool hasCurrentClient() const { return m_current != nullptr; }
    void setCurrentClient(std::unique_ptr<TBlogger> client);

private:
    // Shared with a run in progress, so that a refresh started while another
    // one lets events run does not pull the client from under it.
    std::shared_ptr<TBlogger> m_current;
};
