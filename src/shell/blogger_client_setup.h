#pragma once

#include "protocol/tblogger.h"

#include <QString>
#include <memory>

// The Blogger client for one account: its server address, port and endpoint
// path, read as users write them (readBlogAddress), with the client settings
// of the store (the proxy when "useproxy" says so). An address that is no web
// address and a port that is not a decimal number fail with a GeneralError
// before any call, the account's port before the proxy's.
std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path);
