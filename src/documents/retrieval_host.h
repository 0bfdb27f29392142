#pragma once

#include "core/account_details.h"

#include <QString>

// What the article tree and post retrieval need from the main window besides
// its shared commands: the active account and the current blog address.
class RetrievalHost {
public:
    virtual ~RetrievalHost() = default;

    // The active account's name; empty when none is chosen.
    virtual QString activeAccountName() const = 0;
    // The active account's details; the readiness check may put a password
    // into them for the rest of the run, so they are read after it.
    virtual AccountDetails& accountDetails() = 0;
    // The blog last chosen in a blog list becomes the current blog address
    // (the one kept under `active_servername`, which the preview opens).
    virtual void setCurrentBlogAddress(const QString& address) = 0;
};
