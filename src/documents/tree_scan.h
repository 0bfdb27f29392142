#pragma once

#include "documents/tree_records.h"

#include <QList>
#include <QString>
#include <functional>

// What the article tree shows for one account, worked out from its document
// folder without any widget.

// A document as the tree shows it.
struct TreeDocument {
    Ttree_records record;
    bool remote = false; // `location` exactly "remote": the remote document icon
};

// A blog group and the remote copies filed under it.
struct TreeBlogGroup {
    QString name;
    QList<TreeDocument> documents;
};

struct ArticleListing {
    // In order of first appearance in the folder listing.
    QList<TreeBlogGroup> blogs;
    // The documents of "My Local Documents".
    QList<TreeDocument> local;
    // Every document of the account, shown or not (remote copies without a
    // blog name and those of a blog named "local" count but are not shown).
    int documentCount = 0;
};

// The fields both passes of a scan take from one record, read from the one
// read of its file.
struct ScannedRecord {
    QString groupingServer; // `server` as the grouping pass reads it (default empty)
    QString blog;           // (default empty)
    QString server;         // `server` as the document pass reads it (default "no servername")
    QString title;          // cut at ":H:"
    QString filename;
    QString location;
};

// Reads every record of the folder once, in folder-listing order, calling
// betweenRecords before each one (the tree lets the window paint there).
QList<ScannedRecord> readScannedRecords(const QString& folder,
                                        const std::function<void()>& betweenRecords);

// Groups the records of the account into blog groups and local documents:
// blog groups in order of the first record of the account that names them,
// remote copies (`location` exactly "remote") under the first group of the
// same name in any letter case, everything else local. Groups named "local"
// in any letter case, and the group without a name, are dropped with their
// documents. An empty title shows as "* No title found *".
ArticleListing groupArticles(const QList<ScannedRecord>& records, const QString& account);
