#pragma once

#include "core/durable_batch.h"

#include <QThreadPool>
#include <memory>

// Commits durable batches on a worker thread, one after another in the
// order they were handed over, so that storing one batch overlaps what the
// caller does next (fetching the next blog of a refresh). A batch whose
// commit fails is dropped: its targets keep their old content.
class BackgroundCommits {
public:
    BackgroundCommits();
    BackgroundCommits(const BackgroundCommits&) = delete;
    BackgroundCommits& operator=(const BackgroundCommits&) = delete;
    // Waits for the batches still being committed.
    ~BackgroundCommits();

    void commit(std::unique_ptr<DurableBatch> batch);
    // Returns once every batch handed over is committed or dropped.
    void wait();

private:
    QThreadPool m_worker;
};
