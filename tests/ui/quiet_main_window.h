#pragma once

#include "editing/html_editor.h"
#include "ui/ql_main.h"
#include "ui/startup_sequence.h"
#include "ui/window_part.h"

#include <QTimer>
#include <QtTest>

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

    // Shows the window and waits until the start-up has run and its new empty
    // document is in the editor (reading the document waits for its load).
    void showStarted()
    {
        show();
        QVERIFY(QTest::qWaitForWindowActive(this));
        QTRY_VERIFY_WITH_TIMEOUT(!windowPart<StartupSequence>(*this).startupPhase(), 10000);
        QTRY_VERIFY(!windowPart<QTimer>(*this, "newdoctimer").isActive());
        windowPart<HtmlEditor>(*this).documentHtml();
    }

    bool fetchesPosts = false;

protected:
    bool openAccountManager() override { return false; }
};
