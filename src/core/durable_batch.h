#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// Files replaced together, each whole: add() notes a target's new content;
// commit() writes each target once, aside under a temporary name, makes every
// written file durable with one sync, renames them over their targets in the
// order they were first added, then makes the renames durable. A target that
// already holds its new content is left alone; a large batch frees the
// versions it replaced in the background.
// A kill at any moment leaves each target either its old or its new content,
// and a target in place implies that every one added before it is too.
// Temporaries of a batch that is dropped, or whose commit fails, are removed;
// those of a killed process stay until removeLeftoverTemporaries() runs.
class DurableBatch {
public:
    DurableBatch() = default;
    DurableBatch(const DurableBatch&) = delete;
    DurableBatch& operator=(const DurableBatch&) = delete;
    ~DurableBatch();

    // A second add of the same target replaces the content of the first.
    void add(const QString& target, const QByteArray& bytes);

    // Throws FileWriteError; the targets not yet renamed keep their old
    // content and the rest of the batch is dropped. A target that cannot be
    // written aside fails the commit before any target is replaced.
    void commit();

private:
    struct Entry {
        QString target;
        QByteArray bytes;  // the new content
        QString temporary; // holds it once written; stays empty when the
                           // target holds it already
        bool replaces;     // the target exists, so its old version is retired
    };
    static void writeAside(Entry& entry);
    static void dropTemporary(Entry& entry);
    void syncWrittenFiles() const;
    void discard();

    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_indexOfTarget;
};

// Removes the temporaries a killed writer left under the folder and its
// subfolders.
void removeLeftoverTemporaries(const QString& folder);
