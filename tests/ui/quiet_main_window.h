#pragma once

#include "ui/ql_main.h"

// A main window whose Account manager (opened by the start-up of a fresh
// installation) closes at once, so that a test can let the start-up run.
class QuietMainWindow : public Tfrm_main {
public:
    QuietMainWindow()
        : Tfrm_main({"/NOSPLASH"})
    {
    }

protected:
    bool openAccountManager() override { return false; }
};
