#include "core/background_commits.h"

#include "core/file_write_error.h"

BackgroundCommits::BackgroundCommits()
{
    // One thread keeps the batches in order: a later batch may replace a
    // file an earlier one wrote.
    m_worker.setMaxThreadCount(1);
}

BackgroundCommits::~BackgroundCommits()
{
    wait();
}

void BackgroundCommits::commit(std::unique_ptr<DurableBatch> batch)
{
    m_worker.start([batch = std::shared_ptr<DurableBatch>(std::move(batch))] {
        try {
            batch->commit();
        } catch (const FileWriteError&) {
        }
    });
}

void BackgroundCommits::wait()
{
    m_worker.waitForDone();
}
