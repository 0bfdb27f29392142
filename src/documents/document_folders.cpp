/*
 * Builds the paths of the document store under the data folder: one folder per account below
 * posts/, and drafts/ for drafts. Folder paths end in a slash.
 */
#include "documents/document_folders.h"

#include "shell/data_folder.h"

#include <QDir>
#include <QDirIterator>

QString postsRoot()
{
    return dataFolder() + QStringLiteral("posts/");
}

QString documentFolder(const QString& accountFolderName)
{
    return postsRoot() + accountFolderName + QLatin1Char('/');
}

QString draftsFolder()
{
    return dataFolder() + QStringLiteral("drafts/");
}

bool makeDocumentFolder(const QString& accountFolderName)
{
    return QDir().mkpath(documentFolder(accountFolderName));
}

QStringList recordFiles(const QString& folder)
{
    QStringList records;
    QDirIterator it(folder, {QStringLiteral("*.ttl")}, QDir::Files);
    while (it.hasNext())
        records.append(it.next());
    return records;
}

QString bodyFileOf(const QString& recordPath)
{
    QString body = recordPath;
    // Drops the last four characters, the ".ttl" of a record path, so "a/post.ttl" gives
    // "a/post.qlf".
    body.chop(4);
    return body + QStringLiteral(".qlf");
}
