#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}
} // namespace

InstanceLock::InstanceLock(const QString& name)
    : m_fileName(runtimeFolder() + '/' + name + ".lock")
    , m_file(std::make_unique<QLockFile>(m_fileName))
{
    // A running instance may hold the lock for days: only a dead owner makes
    // it stale, never its age.
    m_file->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    return m_file->isLocked() || m_file->tryLock(0);
}
