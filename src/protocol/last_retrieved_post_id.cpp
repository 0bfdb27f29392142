/*
 * Keeps one post id for the whole process in a function-local static, read and replaced only
 * through these two functions.
 */
#include "protocol/last_retrieved_post_id.h"

namespace {
QString& lastId()
{
    static QString id;
    return id;
}
} // namespace

QString lastRetrievedPostId()
{
    return lastId();
}

void setLastRetrievedPostId(const QString& postId)
{
    lastId() = postId;
}
