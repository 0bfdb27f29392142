/*
 * Builds the writers that store retrieved posts. Both overloads pass their own write function to
 * writerOfCopies. That helper packs each post, with the account, into a PostCopy, and throws
 * GeneralError when the write reports failure.
 */
#include "documents/retrieved_post_writer.h"

#include "documents/document_writers.h"
#include "platform/general_error.h"

namespace {
template <typename Write> RetrievedPostWriter writerOfCopies(const QString& account, Write write)
{
    return [account, write](const RetrievedPost& post) {
        const PostCopy copy{account, post.blogName, post.postId, post.content, post.date};
        // A false result from the write, whether the id has no storage id or the files failed,
        // becomes an exception naming the post id.
        if (!write(copy))
            throw GeneralError(
                QStringLiteral("The post id \"%1\" cannot name a file").arg(post.postId));
    };
}
} // namespace

RetrievedPostWriter retrievedPostWriter(const QString& documentFolder, const QString& account)
{
    return writerOfCopies(account, [documentFolder](const PostCopy& copy) {
        return writeRetrievedPost(documentFolder, copy);
    });
}

RetrievedPostWriter retrievedPostWriter(DurableBatch& batch, const QString& documentFolder,
                                        const QString& account)
{
    // The batch is captured by reference, so it must outlive the returned writer. The folder is
    // captured by value.
    return writerOfCopies(account, [&batch, documentFolder](const PostCopy& copy) {
        return writeRetrievedPost(batch, documentFolder, copy);
    });
}
