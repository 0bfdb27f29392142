#pragma once

class QObject;
class QTimer;

// The main window's timers. All start disarmed; one-shot timers disarm
// themselves when they fire, before their step runs.
struct MainTimers {
    explicit MainTimers(QObject* owner);

    // Starts the timer unless it is already armed: arming an armed timer
    // does not restart its interval.
    static void arm(QTimer* timer);

    QTimer* Timer1;       // 100 ms, repeating: status-bar clock and online state
    QTimer* firsttime;    // 250 ms, one-shot: first-run welcome
    QTimer* newdoctimer;  // 500 ms, one-shot: new empty document
    QTimer* Timer2;       // 1000 ms, one-shot: restore the active account
    QTimer* startuptimer; // 1000 ms, one-shot: fetch remote entries
    QTimer* Timer3;       // 100 ms, repeating: now-playing text
    QTimer* updatetimer;  // 600 ms, one-shot: server list update
};
