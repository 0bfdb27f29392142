#include "documents/retrieved_post_writer.h"

#include "documents/document_writers.h"
#include "platform/general_error.h"

RetrievedPostWriter retrievedPostWriter(const QString& documentFolder, const QString& account)
{
    return [documentFolder, account](const RetrievedPost& post) {
        const PostCopy copy{account, post.blogName, post.postId, post.content, post.date};
        if (!writeRetrievedPost(documentFolder, copy))
            throw GeneralError(
                QStringLiteral("The post id \"%1\" cannot name a file").arg(post.postId));
    };
}
