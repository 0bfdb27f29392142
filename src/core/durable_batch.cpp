#include "core/durable_batch.h"

#include "core/file_write_error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString TemporarySuffix = QStringLiteral(".qltmp");

// Above this many files one sync of the whole file system costs less than a
// sync of each file; below it a sync of each file does not wait for the
// unrelated writes of other programs.
constexpr size_t FilesWorthOneSync = 8;

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString randomTag()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(Letters[QRandomGenerator::global()->bounded(36)]);
    return tag;
}

// A new temporary with the permissions of the target it will replace, so a
// private file stays private.
int createTemporary(const QString& target, QString& temporary)
{
    struct stat existing {};
    const bool hasTarget = ::stat(nativePath(target).constData(), &existing) == 0;
    for (;;) {
        temporary = target + QLatin1Char('.') + randomTag() + TemporarySuffix;
        const int fd = ::open(nativePath(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && hasTarget)
            ::fchmod(fd, existing.st_mode & 07777);
        return fd;
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// Opens the path and syncs it with the call given (fsync or syncfs).
void syncPath(const QString& path, int flags, int (*sync)(int))
{
    const int fd = ::open(nativePath(path).constData(), flags | O_CLOEXEC);
    if (fd < 0 || sync(fd) != 0) {
        const QString reason = systemReason();
        if (fd >= 0)
            ::close(fd);
        throw FileWriteError(path, reason);
    }
    ::close(fd);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}
} // namespace

DurableBatch::~DurableBatch()
{
    discard();
}

void DurableBatch::add(const QString& target, const QByteArray& bytes)
{
    const auto known = m_indexOfTarget.constFind(target);
    QString temporary;
    int fd;
    if (known != m_indexOfTarget.constEnd()) {
        temporary = m_entries[*known].temporary;
        fd = ::open(nativePath(temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } else {
        fd = createTemporary(target, temporary);
    }
    if (fd < 0)
        throw FileWriteError(target, systemReason());
    const bool written = writeAll(fd, bytes);
    const QString reason = systemReason();
    ::close(fd);
    if (known == m_indexOfTarget.constEnd()) {
        m_indexOfTarget.insert(target, m_entries.size());
        m_entries.push_back({target, temporary});
    }
    if (!written)
        throw FileWriteError(target, reason);
}

void DurableBatch::commit()
{
    try {
        syncWrittenFiles();
        QSet<QString> folders;
        for (Entry& entry : m_entries) {
            if (::rename(nativePath(entry.temporary).constData(),
                         nativePath(entry.target).constData()) != 0)
                throw FileWriteError(entry.target, systemReason());
            entry.temporary.clear();
            folders.insert(folderOf(entry.target));
        }
        for (const QString& folder : folders)
            syncPath(folder, O_RDONLY | O_DIRECTORY, ::fsync);
    } catch (const FileWriteError&) {
        discard();
        throw;
    }
    m_entries.clear();
    m_indexOfTarget.clear();
}

void DurableBatch::syncWrittenFiles() const
{
    if (m_entries.size() < FilesWorthOneSync) {
        for (const Entry& entry : m_entries)
            syncPath(entry.temporary, O_RDONLY, ::fsync);
        return;
    }
    QSet<QString> folders;
    for (const Entry& entry : m_entries)
        folders.insert(folderOf(entry.temporary));
    // A batch rarely spans more than one folder; one syncfs per folder keeps
    // it right when it does.
    for (const QString& folder : folders)
        syncPath(folder, O_RDONLY | O_DIRECTORY, ::syncfs);
}

void DurableBatch::discard()
{
    for (const Entry& entry : m_entries)
        if (!entry.temporary.isEmpty())
            ::unlink(nativePath(entry.temporary).constData());
    m_entries.clear();
    m_indexOfTarget.clear();
}

void removeLeftoverTemporaries(const QString& folder)
{
    QDirIterator it(folder, {QLatin1Char('*') + TemporarySuffix}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}
