/*
 * Drives a real StartupSequence over a plain widget, its timers and a scratch text buffer, while
 * standing in for the main window. Every host callback the sequence makes is recorded as a Call,
 * together with the elapsed time and the sequence's start-up phase and first-run flag at that
 * moment. A test calls show to run the first-shown steps, then runFor to let the sequence's timers
 * fire, and then checks order and timing through names, find and calls. readconfig reports which
 * of the three timers are already running, then hands the stored "1stinstall" setting back to the
 * sequence before telling it the configuration was read.
 */
#pragma once

#include "shell/settings_store.h"
#include "ui/main_timers.h"
#include "ui/startup_host.h"
#include "ui/startup_sequence.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

// A main window stand-in that writes down which start-up step asked it for
// what, and when (milliseconds since the window was "shown").
class RecordingHost : public StartupHost {
public:
    // One callback as the sequence made it. at counts milliseconds on clock, which show restarts.
    struct Call {
        QString what;
        qint64 at;
        bool startupPhase;
        QString firstRunFlag;
    };

    // The members are declared in the order window, timers, buffer, sequence, so each part is
    // parented to an already built widget and the sequence gets built timers. The clock is started
    // here so that calls made before show still get a time.
    explicit RecordingHost(const QStringList& arguments = {"/NOSPLASH"})
        : timers(&window)
        , buffer(&window)
        , sequence(*this, timers, arguments)
    {
        clock.start();
    }

    void show()
    {
        // Restarting here makes every later `at` count from the simulated showing rather than from
        // construction.
        clock.restart();
        sequence.runFirstShownSteps();
    }

    // Runs the event loop for `ms`, letting the timers fire.
    static void runFor(int ms)
    {
        // A local loop that quits itself after `ms`. The single shot uses the loop as its context,
        // so it cannot fire after the loop is gone.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QStringList names() const
    {
        QStringList list;
        for (const Call& call : calls)
            list << call.what;
        return list;
    }

    // Returns the first call with that exact text. The pointer goes stale once another call is
    // appended.
    const Call* find(const QString& what) const
    {
        for (const Call& call : calls) {
            if (call.what == what)
                return &call;
        }
        return nullptr;
    }

    QWidget* dialogParent() override { return &window; }
    void scanarticles() override { record("scanarticles"); }
    void refreshremote() override { record("refreshremote"); }
    void newdocument() override { record("newdocument"); }
    void savedocument() override { record("savedocument"); }
    void setuserdetails(const QString& account) override { record("setuserdetails " + account); }
    void accountManager() override { record("accountManager"); }
    // These always say yes, so any start-up step that waits on them goes ahead.
    bool confirmoffline() override { return true; }
    bool accountReady() override { return true; }
    void playeventsound(const QString& event, SoundMode) override { record("sound " + event); }
    void showDocumentState(const QString&, const QString&, bool) override {}
    void setStatusPanelText(int, const QString&) override {}

    void readconfig() override
    {
        record(QString("readconfig Timer1=%1 Timer2=%2 Timer3=%3")
                   .arg(timers.Timer1->isActive())
                   .arg(timers.Timer2->isActive())
                   .arg(timers.Timer3->isActive()));
        // The flag is set before configRead, so the steps that configRead releases see the stored
        // value.
        sequence.setFirstRunFlag(readSetting("1stinstall"));
        sequence.configRead();
    }
    void fillFontLists() override { record("fillFontLists"); }
    QPlainTextEdit& sourceBuffer() override { return buffer; }
    void setDocumentHtml(const QString& html) override { record("setDocumentHtml " + html); }
    void newEmptyDocument() override { record("newEmptyDocument"); }
    void loadDocumentAddress(const QString& address) override { record("load " + address); }
    void setTitleText(const QString& title) override { record("title " + title); }
    void showWelcome() override
    {
        // The opens and closes records bracket whatever the callback triggers, so a test can tell
        // which calls happened while the welcome window was open.
        record("welcome opens");
        if (welcome)
            welcome();
        record("welcome closes");
    }

    // What the welcome window does while it is open.
    std::function<void()> welcome;
    QList<Call> calls;
    QWidget window;
    MainTimers timers;
    QPlainTextEdit buffer;
    StartupSequence sequence;
    QElapsedTimer clock;

private:
    void record(const QString& what)
    {
        // The phase and the first-run flag are sampled at the moment of the call, not at the end
        // of the run.
        calls.append({what, clock.elapsed(), sequence.startupPhase(), sequence.firstRunFlag()});
    }
};
