#pragma once

#include "shell/main_commands.h"

#include <QString>

struct AccountDetails;

// Whether the active account can be used to talk to its server. A missing
// account, user name or port is reported with the error sound and an error
// box, and the Account manager opens. A missing password is asked for; the
// answer, even an empty one, is the account's password until its details
// are loaded again, and it is stored nowhere.
bool checkAccountReadiness(const QString& activeAccount, AccountDetails& details,
                           MainCommands& commands);
