/*
 * Writes documents into the store as a body file (.qlf) and a record (.ttl) with the same base
 * name, through a DurableBatch that puts the files in place on commit. Each kind of write keeps
 * its own set of record keys. Posts copied from a server are marked remote and named by their
 * storage id, while a local document is marked local and gets an edit time. Each batched writer
 * has a twin that runs it on a batch of its own, so callers either group several posts in one
 * commit or write one alone. updateRecordTitle changes the title of a record that exists.
 */
#include "documents/document_writers.h"

#include "core/date_time_text.h"
#include "core/durable_batch.h"
#include "core/file_write_error.h"
#include "core/ini_file.h"
#include "documents/document_record.h"
#include "documents/ql_global.h"
#include "documents/storage_id.h"

#include <QFile>

namespace {
const QString Remote = QStringLiteral("remote");
const QString Local = QStringLiteral("local");

// The body goes first: the batch puts files in place in the order they were
// added, so a record never names a body that is not there yet.
void addDocument(DurableBatch& batch, const QString& folder, const QString& baseName,
                 const RecordKeys& keys, const QString& body)
{
    batch.add(folder + baseName + QStringLiteral(".qlf"), bodyText(body));
    batch.add(folder + baseName + QStringLiteral(".ttl"), recordText(keys));
}

void writeDocument(const QString& folder, const QString& baseName, const RecordKeys& keys,
                   const QString& body)
{
    DurableBatch batch;
    addDocument(batch, folder, baseName, keys, body);
    batch.commit();
}

// Runs a batched writer on a batch of its own, committed at once.
template <typename Writer> bool writeAlone(const Writer& writer)
{
    DurableBatch batch;
    // The batch is committed even when the writer returns false; the writers here add nothing in
    // that case.
    const bool written = writer(batch);
    batch.commit();
    return written;
}

QString bodyFileName(const QString& baseName)
{
    return baseName + QStringLiteral(".qlf");
}
} // namespace

bool writeRetrievedPost(DurableBatch& batch, const QString& folder, const PostCopy& post)
{
    // A post id that gives no storage id writes nothing and returns false, so the caller can skip
    // that post.
    const std::optional<QString> id = storageId(post.postId);
    if (!id)
        return false;
    addDocument(batch, folder, *id,
                {{"title", contenttitle(post.content)},
                 {"filename", bodyFileName(*id)},
                 {"server", post.account},
                 {"blog", post.blogName},
                 {"location", Remote},
                 {"retrievaldate", dateTimeText(post.date)}},
                post.content);
    return true;
}

bool writeRetrievedPost(const QString& folder, const PostCopy& post)
{
    return writeAlone([&](DurableBatch& batch) { return writeRetrievedPost(batch, folder, post); });
}

bool writeRefreshedPost(DurableBatch& batch, const QString& folder, const PostCopy& post,
                        const QDateTime& now)
{
    const std::optional<QString> id = storageId(post.postId);
    if (!id)
        return false;
    // Unlike a retrieved post, this keeps the post's own date as creationdate and the refresh time
    // as retrievaldate.
    addDocument(batch, folder, *id,
                {{"title", snippettitle(post.content)},
                 {"filename", bodyFileName(*id)},
                 {"server", post.account},
                 {"blog", post.blogName},
                 {"retrievaldate", dateTimeText(now)},
                 {"creationdate", dateTimeText(post.date)},
                 {"location", Remote}},
                post.content);
    return true;
}

bool writeRefreshedPost(const QString& folder, const PostCopy& post, const QDateTime& now)
{
    return writeAlone(
        [&](DurableBatch& batch) { return writeRefreshedPost(batch, folder, post, now); });
}

bool writeDraft(DurableBatch& batch, const QString& folder, const PostCopy& post,
                const QString& title, const QDateTime& now)
{
    const std::optional<QString> id = storageId(post.postId);
    if (!id)
        return false;
    // The title is the one passed in, not one derived from the content.
    addDocument(batch, folder, *id,
                {{"title", title},
                 {"filename", bodyFileName(*id)},
                 {"server", post.account},
                 {"retrievaldate", dateTimeText(now)},
                 {"blog", post.blogName},
                 {"location", Remote}},
                post.content);
    return true;
}

bool writeDraft(const QString& folder, const PostCopy& post, const QString& title,
                const QDateTime& now)
{
    return writeAlone(
        [&](DurableBatch& batch) { return writeDraft(batch, folder, post, title, now); });
}

void writeLocalDocument(const QString& folder, const LocalDocument& document, const QDateTime& now)
{
    QString body = document.body;
    // Both spellings of the non-breaking space entity become spaces before writing.
    body.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&NBSP;"), QLatin1String(" "));
    // Written on a batch of its own and committed at once; blog and location are both "local", and
    // edited gets the given time.
    writeDocument(folder, document.baseName,
                  {{"title", document.title},
                   {"filename", bodyFileName(document.baseName)},
                   {"server", document.account},
                   {"blog", Local},
                   {"edited", dateTimeText(now)},
                   {"location", Local}},
                  body);
}

bool updateRecordTitle(const QString& recordPath, const QString& title)
{
    // A missing record is not created: nothing is written and false is returned.
    if (!QFile::exists(recordPath))
        return false;
    IniFile record = IniFile::loadForUpdate(recordPath, IniFile::Quotes::Strip);
    // The title goes through recordValue, so it is cut at its first line break and quoted when it
    // has blanks at an end or a quote pair, and so reads back as written.
    record.setValue(QStringLiteral("fileinfo"), QStringLiteral("title"), recordValue(title));
    record.save(recordPath);
    return true;
}
