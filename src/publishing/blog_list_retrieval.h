#pragma once

#include "protocol/tbloglist.h"
#include "publishing/single_post.h"

#include <optional>

struct AccountDetails;

// Asks the server for the account's blogs, showing each step on the status
// line. When the server refuses (a fault or an unusable answer), the user is
// shown its text and a warning that the blogs cannot be listed, and the
// result is empty. Other failures are raised as GeneralError.
std::optional<TBlogList> retrieveBlogs(TBlogger& blogger, const AccountDetails& account,
                                       const StatusLine& status);
