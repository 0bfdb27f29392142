/*
 * Places the lock file and the hand-over socket side by side in the user's runtime folder, or in
 * the temp folder when Qt names none, and takes the lock through QLockFile. The constructor builds
 * the QLockFile. tryAcquire takes the lock without waiting, and isHeldByThisProcess reads a lock's
 * owner process id without taking the lock.
 */
#include "platform/instance_lock.h"

#include <QCoreApplication>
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

QString lockFileName(const QString& name)
{
    return runtimeFolder() + '/' + name + ".lock";
}
} // namespace

InstanceLock::InstanceLock(const QString& name)
    : m_name(name)
    , m_fileName(lockFileName(name))
    , m_file(std::make_unique<QLockFile>(m_fileName))
{
    // A running instance may hold the lock for days: only a dead owner makes
    // it stale, never its age.
    m_file->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    // isLocked is checked first, so a repeat call by the holder returns true; tryLock(0) does not
    // wait for another owner.
    return m_file->isLocked() || m_file->tryLock(0);
}

QString InstanceLock::socketFileName(const QString& name)
{
    return runtimeFolder() + '/' + name + ".socket";
}

bool InstanceLock::isHeldByThisProcess(const QString& name)
{
    qint64 owner = 0;
    QString host;
    QString application;
    // getLockInfo reads the file without locking it and is false when the file cannot be read, so
    // a missing lock counts as not held.
    return QLockFile(lockFileName(name)).getLockInfo(&owner, &host, &application) &&
           owner == QCoreApplication::applicationPid();
}
