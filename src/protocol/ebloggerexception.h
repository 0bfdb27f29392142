#pragma once

#include "platform/general_error.h"

// A fault reported by a blog server, or an answer screened out as empty or
// invalid: its message is the server's fault text or the screening text.
class EBloggerException : public GeneralError {
public:
    using GeneralError::GeneralError;
};
