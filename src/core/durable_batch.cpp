#include "core/durable_batch.h"

#include "core/file_write_error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QThreadPool>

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

// What a target holds now: whether it is there, its permissions, and whether
// its content already equals the bytes given. One open answers all three.
struct TargetState {
    bool exists = false;
    mode_t mode = 0;
    bool holds = false;
};

// Moves the whole buffer with read or write, going on after a signal.
template <typename Byte, typename Call>
bool transferAll(int fd, Byte* data, qsizetype left, Call call)
{
    while (left > 0) {
        const ssize_t moved = call(fd, data, size_t(left));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        data += moved;
        left -= moved;
    }
    return true;
}

bool readAll(int fd, QByteArray& into)
{
    return transferAll(fd, into.data(), into.size(), ::read);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    return transferAll(fd, bytes.constData(), bytes.size(), ::write);
}

TargetState stateOf(const QString& target, const QByteArray& bytes)
{
    TargetState state;
    const int fd = ::open(nativePath(target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return state;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        state.exists = true;
        state.mode = info.st_mode & 07777;
        if (S_ISREG(info.st_mode) && info.st_size == bytes.size()) {
            QByteArray content(bytes.size(), Qt::Uninitialized);
            state.holds = readAll(fd, content) && content == bytes;
        }
    }
    ::close(fd);
    return state;
}

// A new temporary with the permissions of the target it will replace, so a
// private file stays private.
int createTemporary(const QString& target, const TargetState& state, QString& temporary)
{
    for (;;) {
        temporary = target + QLatin1Char('.') + randomTag() + TemporarySuffix;
        const int fd = ::open(nativePath(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && state.exists)
            ::fchmod(fd, state.mode);
        return fd;
    }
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

// Freeing a replaced file's blocks is what costs most when many files are
// replaced (milliseconds each on some disks). A second name keeps the old
// version alive through the rename, so that it is freed later, away from the
// user's wait; the name is a temporary's, so a kill leaves nothing listed.
void retireOldVersion(const QString& target, std::vector<QByteArray>& retired)
{
    const QByteArray old = nativePath(target);
    for (;;) {
        const QByteArray name =
            nativePath(target + QLatin1Char('.') + randomTag() + TemporarySuffix);
        if (::link(old.constData(), name.constData()) == 0) {
            retired.push_back(name);
            return;
        }
        // No old version, or a file system without second names: the
        // rename frees it at once.
        if (errno != EEXIST)
            return;
    }
}

void removeInBackground(std::vector<QByteArray> paths)
{
    if (paths.empty())
        return;
    QThreadPool::globalInstance()->start([paths = std::move(paths)] {
        for (const QByteArray& path : paths)
            ::unlink(path.constData());
    });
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
    if (known != m_indexOfTarget.constEnd()) {
        m_entries[*known].bytes = bytes;
        return;
    }
    m_indexOfTarget.insert(target, m_entries.size());
    m_entries.push_back({target, bytes, QString(), false});
}

void DurableBatch::commit()
{
    try {
        // Each target is written once, with its last content, however often
        // it was added.
        for (Entry& entry : m_entries)
            writeAside(entry);
        std::erase_if(m_entries, [](const Entry& entry) { return entry.temporary.isEmpty(); });
        syncWrittenFiles();
        const bool large = m_entries.size() >= FilesWorthOneSync;
        QSet<QString> folders;
        std::vector<QByteArray> retired;
        for (Entry& entry : m_entries) {
            if (large && entry.replaces)
                retireOldVersion(entry.target, retired);
            if (::rename(nativePath(entry.temporary).constData(),
                         nativePath(entry.target).constData()) != 0)
                throw FileWriteError(entry.target, systemReason());
            entry.temporary.clear();
            folders.insert(folderOf(entry.target));
        }
        for (const QString& folder : folders)
            syncPath(folder, O_RDONLY | O_DIRECTORY, ::fsync);
        removeInBackground(std::move(retired));
    } catch (const FileWriteError&) {
        discard();
        throw;
    }
    m_entries.clear();
    m_indexOfTarget.clear();
}

void DurableBatch::writeAside(Entry& entry)
{
    const TargetState state = stateOf(entry.target, entry.bytes);
    // A refresh mostly brings posts that did not change: leaving their files
    // alone spares most of the writes, renames and syncs.
    if (state.holds)
        return;
    entry.replaces = state.exists;
    const int fd = createTemporary(entry.target, state, entry.temporary);
    if (fd < 0) {
        const QString reason = systemReason();
        entry.temporary.clear();
        throw FileWriteError(entry.target, reason);
    }
    const bool written = writeAll(fd, entry.bytes);
    const QString reason = systemReason();
    ::close(fd);
    if (!written)
        throw FileWriteError(entry.target, reason);
}

void DurableBatch::dropTemporary(Entry& entry)
{
    if (!entry.temporary.isEmpty())
        ::unlink(nativePath(entry.temporary).constData());
    entry.temporary.clear();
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
    for (Entry& entry : m_entries)
        dropTemporary(entry);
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
