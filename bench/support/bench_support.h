#pragma once

// What the document benchmarks share: the floor they compare against, the
// median of their rounds and the folder their scratch data goes to.

#include "documents/document_folders.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

// Lists the folder and reads every record file whole, doing nothing else.
inline qint64 readEveryFileOnce(const QString& folder)
{
    qint64 bytes = 0;
    for (const QString& path : recordFiles(folder)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

inline double medianMs(std::vector<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return double(nanos[nanos.size() / 2]) / 1e6;
}

// The folder named as the second argument; else /dev/shm when present, where
// syncing each safe replace costs nothing, else the temporary folder.
inline QString scratchBase(int argc, char** argv)
{
    if (argc > 2)
        return QString::fromLocal8Bit(argv[2]);
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}
