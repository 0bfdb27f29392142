#pragma once

#include "ui/ql_main.h"

// A main window for tests that let the start-up run: the Account manager (opened
// by the start-up of a fresh installation) closes at once, and posts are
// fetched from the server only when the test says so (the start-up's refresh
// would otherwise report the missing account).
class QuietMainWindow : public Tfrm_main {
public:
    QuietMainWindow()
        : Tfrm_main({"/NOSPLASH"})
    {
    }

    void refreshremote() override
    {
        if (fetchesPosts)
            Tfrm_main::refreshremote();
    }

    bool fetchesPosts = false;

protected:
    bool openAccountManager() override { return false; }
};
