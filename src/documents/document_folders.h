#pragma once

#include <QString>
#include <QStringList>

// posts/ in the data folder: one document folder per account.
QString postsRoot();
// The documents of one account, by its account folder name.
QString documentFolder(const QString& accountFolderName);
// drafts/ in the data folder: posts downloaded as drafts.
QString draftsFolder();

// Creates the posts root and the account's document folder when missing.
bool makeDocumentFolder(const QString& accountFolderName);

// Full paths of the records (.ttl) in a folder, in the order the file system
// lists them.
QStringList recordFiles(const QString& folder);

// The body file that belongs to a record: its own name with ".qlf".
QString bodyFileOf(const QString& recordPath);
