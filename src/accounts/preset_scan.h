#pragma once

#include "accounts/preset_list.h"

#include <QStringList>
#include <functional>

class ServerCatalogue;

// The usable accounts (a user name and a password) in the order the account
// drop-down of the main window lists them: by name, descending, without
// regard to case.
QStringList presetAccounts(const ServerCatalogue& catalogue);

using ScanStatus = std::function<void(const QString&)>;

// The blogs of the account as unticked rows, in the server's order. An
// account that servers.ini no longer holds usable, or whose blog list cannot
// be fetched, gives no rows and no message. A port that is not a number
// throws GeneralError before any call.
QList<PresetRow> scanAccount(const ServerCatalogue& catalogue, const QString& account,
                             const ScanStatus& status);
