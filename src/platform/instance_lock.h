#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps the program to one running instance per user session. The lock is a
// file in the runtime folder holding the owner's process id; a lock left by a
// process that no longer runs is taken over. Next to it lies the socket on
// which the owner takes the arguments of later starts.
class InstanceLock {
public:
    // The lock named after `name` in the runtime folder.
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock (it keeps it until it ends);
    // false when a running process holds it.
    bool tryAcquire();

    QString fileName() const { return m_fileName; }
    QString socketFileName() const { return socketFileName(m_name); }

    // The hand-over socket of the lock named `name`.
    static QString socketFileName(const QString& name);
    // True when this very process holds the lock named `name`.
    static bool isHeldByThisProcess(const QString& name);

private:
    QString m_name;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_file;
};
