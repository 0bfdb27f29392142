/*
 * Creates the main window's seven timers, each parented to the given owner so they are deleted
 * with it. Each is named and given its interval and single-shot mode, and none is started here.
 * arm starts a timer only when it is idle.
 */
#include "ui/main_timers.h"

#include <QTimer>

namespace {
QTimer* makeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    // Timer2 and startuptimer share an interval and must fire in the order
    // they were armed.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}
} // namespace

MainTimers::MainTimers(QObject* owner)
    : Timer1(makeTimer(owner, "Timer1", 100, false))
    , firsttime(makeTimer(owner, "firsttime", 250, true))
    , newdoctimer(makeTimer(owner, "newdoctimer", 500, true))
    , Timer2(makeTimer(owner, "Timer2", 1000, true))
    , startuptimer(makeTimer(owner, "startuptimer", 1000, true))
    , Timer3(makeTimer(owner, "Timer3", 100, false))
    , updatetimer(makeTimer(owner, "updatetimer", 600, true))
{
}

void MainTimers::arm(QTimer* timer)
{
    // Without this check start() would restart the countdown, so repeated requests within one
    // interval still produce a single timeout.
    if (!timer->isActive())
        timer->start();
}
