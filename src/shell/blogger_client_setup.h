#pragma once

#include "protocol/tblogger.h"

#include <QString>
#include <memory>

// The Blogger client for one account: its server address, port and endpoint
// path, with the proxy of the settings when "useproxy" says so. A port that is
// not a decimal number fails with a GeneralError before any call.
std::unique_ptr<TBlogger> setUpBloggerClient(const QString& address, const QString& portText,
                                             const QString& path);

// Hands the proxy of the settings to the client when the proxy is in use.
void applyProxySettings(TBlogger& blogger);
