#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>

// Lets the UI thread wait for the page while the window keeps painting: a
// local event loop that leaves user input queued until the wait ends, ended by
// finish() or by the time limit, so that a page that never answers cannot hang
// the program.
class LocalWait : public QObject {
    Q_OBJECT
public:
    explicit LocalWait(std::chrono::milliseconds limit);

    void finish();
    // True when finish() came before the time limit.
    bool exec();

private:
    QEventLoop m_loop;
    QTimer m_timer;
    std::chrono::milliseconds m_limit;
    bool m_finished = false;
};
