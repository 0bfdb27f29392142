/*
 * Works out the article tree's contents for one account in two steps. readScannedRecords reads
 * each record file once and keeps the fields that both passes need. groupArticles then builds the
 * blog groups from the grouping server and files the documents by the document server. It places
 * remote copies under their blog and everything else under local, and finally drops the unnamed
 * group and any group named "local".
 */
#include "documents/tree_scan.h"

#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"

namespace {
const QString Remote = QStringLiteral("remote");
const QString LocalBlog = QStringLiteral("local");
const QString NoTitleShown = QStringLiteral("* No title found *");

QStringList collectBlogNames(const QList<ScannedRecord>& records, const QString& account)
{
    QStringList names;
    for (const ScannedRecord& record : records) {
        // Blog names come from the grouping pass's server, compared with exact case. contains is
        // case-sensitive, so "News" and "news" both become groups.
        if (record.groupingServer == account && !names.contains(record.blog))
            names.append(record.blog);
    }
    return names;
}

TreeBlogGroup* groupNamed(QList<TreeBlogGroup>& groups, const QString& name)
{
    for (TreeBlogGroup& group : groups) {
        // Matching here ignores case, so every remote copy of "news" goes into whichever of "News"
        // or "news" appeared first.
        if (group.name.compare(name, Qt::CaseInsensitive) == 0)
            return &group;
    }
    return nullptr;
}

bool hidden(const TreeBlogGroup& group)
{
    return group.name.isEmpty() || group.name.compare(LocalBlog, Qt::CaseInsensitive) == 0;
}
} // namespace

QList<ScannedRecord> readScannedRecords(const QString& folder,
                                        const std::function<void()>& betweenRecords)
{
    QList<ScannedRecord> records;
    for (const QString& path : recordFiles(folder)) {
        // Called before every record, the first one included, so the window can paint during long
        // scans.
        betweenRecords();
        const DocumentRecord record = DocumentRecord::read(path);
        const GroupingFields grouping = readGroupingFields(record);
        const TreeFields tree = readTreeFields(record);
        records.append(
            {grouping.server, tree.blog, tree.server, tree.title, tree.filename, tree.location});
    }
    return records;
}

ArticleListing groupArticles(const QList<ScannedRecord>& records, const QString& account)
{
    ArticleListing listing;
    for (const QString& name : collectBlogNames(records, account))
        listing.blogs.append({name, {}});

    for (const ScannedRecord& record : records) {
        // Documents are matched on the document pass's server, which falls back to "no
        // servername", and not on groupingServer.
        if (record.server != account)
            continue;
        // Counted before any grouping, so documents that end up in a dropped group still count.
        ++listing.documentCount;
        const bool remote = record.location == Remote;
        const TreeDocument document{{record.filename,
                                     record.title.isEmpty() ? NoTitleShown : record.title,
                                     record.location},
                                    remote};
        if (!remote)
            listing.local.append(document);
        else if (TreeBlogGroup* group = groupNamed(listing.blogs, record.blog))
            group->documents.append(document);
    }
    // Groups are dropped only after filing, so the documents filed under them disappear with them.
    listing.blogs.removeIf(hidden);
    return listing;
}
