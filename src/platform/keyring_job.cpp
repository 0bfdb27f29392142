#include "platform/keyring_job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
// The keyring library runs one job at a time, so a job left behind at its
// time limit holds up every job after it (an unlock prompt left open, say).
// The next job still waits its own time; once one has waited in vain, jobs
// fail at once until the keyring has answered those left behind.
struct JobsLeftBehind {
    int count = 0;
    bool waitedInVain = false;
};

JobsLeftBehind& leftBehind()
{
    static JobsLeftBehind jobs;
    return jobs;
}

void leaveBehind(QKeychain::Job* job)
{
    JobsLeftBehind& jobs = leftBehind();
    if (jobs.count > 0)
        jobs.waitedInVain = true;
    ++jobs.count;
    QObject::connect(job, &QKeychain::Job::finished, job, [] {
        JobsLeftBehind& jobs = leftBehind();
        if (--jobs.count == 0)
            jobs.waitedInVain = false;
    });
}

bool keyringStillOwesAnswers()
{
    if (!leftBehind().waitedInVain)
        return false;
    // Answers that have arrived meanwhile are taken in first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return leftBehind().waitedInVain;
}
} // namespace

KeyringJobOutcome runKeyringJob(QKeychain::Job* job, std::chrono::milliseconds timeLimit)
{
    KeyringJobOutcome outcome;
    if (keyringStillOwesAnswers()) {
        delete job;
        outcome.failure = QStringLiteral("the keyring has not answered an earlier request yet");
        return outcome;
    }
    job->setAutoDelete(true);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.answered = true;
        outcome.error = done->error();
        if (outcome.error != QKeychain::NoError)
            outcome.failure = done->errorString().isEmpty()
                                  ? QStringLiteral("the keyring reported an error")
                                  : done->errorString();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeLimit, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome.answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!outcome.answered) {
        leaveBehind(job);
        outcome.failure = QStringLiteral("the keyring did not answer in time");
    }
    return outcome;
}
