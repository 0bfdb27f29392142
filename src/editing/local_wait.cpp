/*
 * Waits until finish() or the single-shot timer quits the loop; exec() reports which came first.
 */
#include "editing/local_wait.h"

LocalWait::LocalWait(std::chrono::milliseconds limit)
    : m_limit(limit)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
}

void LocalWait::finish()
{
    m_finished = true;
    m_loop.quit();
}

bool LocalWait::exec()
{
    // A finish() that came before exec() returns at once, without starting the loop.
    if (m_finished)
        return true;
    m_timer.start(m_limit);
    m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_timer.stop();
    return m_finished;
}
