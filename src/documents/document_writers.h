#pragma once

#include <QDateTime>
#include <QString>

class DurableBatch;

// One post as a server returned it, with the account and blog it came from.
struct PostCopy {
    QString account;  // the account name as in servers.ini
    QString blogName; // as the server reports it
    QString postId;   // as the server sent it
    QString content;
    QDateTime date; // the post's creation date
};

// Every writer writes the body file, then the record, each replaced as a
// whole (written aside, synced, then renamed), so a failed or killed save
// never leaves a truncated file, never loses the previous version, and never
// leaves a record whose body is missing. Writers never create folders. They
// throw FileWriteError when a file cannot be written; the post writers return
// false, writing nothing, when the post id has no storage id.
//
// The post writers also come in a form that adds the files to a batch, so
// that storing many posts syncs the disk once for all of them; their
// files are in place when the batch is committed.

// The copy of a post fetched by GetRecentPosts: title from the title markup
// of the content, `retrievaldate` = the post's date.
bool writeRetrievedPost(const QString& folder, const PostCopy& post);
bool writeRetrievedPost(DurableBatch& batch, const QString& folder, const PostCopy& post);

// The copy of a post written by the refresh of remote entries: title from
// the start of the text, `retrievaldate` = now, `creationdate` = the post's
// date.
bool writeRefreshedPost(const QString& folder, const PostCopy& post,
                        const QDateTime& now = QDateTime::currentDateTime());
bool writeRefreshedPost(DurableBatch& batch, const QString& folder, const PostCopy& post,
                        const QDateTime& now = QDateTime::currentDateTime());

// A post downloaded as a draft, under the title its list row shows.
bool writeDraft(const QString& folder, const PostCopy& post, const QString& title,
                const QDateTime& now = QDateTime::currentDateTime());
bool writeDraft(DurableBatch& batch, const QString& folder, const PostCopy& post,
                const QString& title, const QDateTime& now = QDateTime::currentDateTime());

// A local document saved from the editor. Replaces an earlier document of
// that name, record and body, in one safe replace each.
struct LocalDocument {
    QString baseName;
    QString account;
    QString title;
    QString body; // the editor's body content
};
void writeLocalDocument(const QString& folder, const LocalDocument& document,
                        const QDateTime& now = QDateTime::currentDateTime());

// Replaces the `title` of an existing record in place; other lines stay as
// they are. False when there is no record at that path.
bool updateRecordTitle(const QString& recordPath, const QString& title);
