#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// Files replaced together, each whole: add() writes a file aside under a
// temporary name, commit() makes every written file durable, then renames
// them over their targets in the order they were first added, then makes the
// renames durable. A kill at any moment leaves each target either its old or
// its new content, and a target renamed later implies that every one added
// before it is in place. Temporaries of an unfinished batch are removed when
// it is destroyed; those of a killed process stay until
// removeLeftoverTemporaries() runs.
class DurableBatch {
public:
    DurableBatch() = default;
    DurableBatch(const DurableBatch&) = delete;
    DurableBatch& operator=(const DurableBatch&) = delete;
    ~DurableBatch();

    // Writes the file aside; a second add of the same target replaces what
    // the first wrote. Throws FileWriteError.
    void add(const QString& target, const QByteArray& bytes);

    // Throws FileWriteError; the targets not yet renamed keep their old
    // content and the rest of the batch is dropped.
    void commit();

private:
    struct Entry {
        QString target;
        QString temporary;
    };
    void syncWrittenFiles() const;
    void discard();

    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_indexOfTarget;
};

// Removes the temporaries a killed writer left under the folder and its
// subfolders.
void removeLeftoverTemporaries(const QString& folder);
