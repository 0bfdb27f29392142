/*
 * Copies the help pages embedded as resources under :/help/ into the data folder's help folder,
 * keeping their subfolders, and names the two entry pages.
 */
#include "integration/help_pages.h"

#include "core/file_write_error.h"
#include "shell/data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
const QString shippedRoot = QStringLiteral(":/help/");

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QString installHelpPages()
{
    const QString folder = dataFolder() + QStringLiteral("help/");
    QDirIterator shipped(shippedRoot, QDir::Files, QDirIterator::Subdirectories);
    while (shipped.hasNext()) {
        const QString source = shipped.next();
        const QString target = folder + source.mid(shippedRoot.size());
        const QByteArray bytes = contentsOf(source);
        // A missing or unreadable target reads as empty and is rewritten; an identical target is
        // skipped, so repeated calls write nothing.
        if (contentsOf(target) == bytes)
            continue;
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw FileWriteError(target, QStringLiteral("The folder cannot be made."));
        writeWholeFile(target, bytes);
    }
    return folder;
}

QString helpFileName(HelpFile file)
{
    return file == HelpFile::StartPage ? QStringLiteral("quillora.html")
                                       : QStringLiteral("manual.html");
}
