#include "shell/confirm_offline.h"

#include "shell/ql_noconnection.h"
#include "shell/settings_store.h"

// Decides whether a network command may go on, asking the no-connection question only when offline
// and the ask flag is on.
bool confirmoffline(bool online, QWidget* parent)
{
    if (online || !readFlag(Flag::NoConnectionAsk))
        return true;
    switch (Tfrm_noconnection::ask(parent)) {
    case Tfrm_noconnection::Choice::DontAskAgain:
        // Only this answer stores anything; Yes and No apply to the current call alone.
        writeSetting(flagName(Flag::NoConnectionAsk), "no");
        return true;
    case Tfrm_noconnection::Choice::No:
        return false;
    case Tfrm_noconnection::Choice::Yes:
        return true;
    }
    return true;
}
