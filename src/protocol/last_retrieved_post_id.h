#pragma once

#include <QString>

// The id of the last post read by a recent-posts call during this run; empty
// until the first one.
QString lastRetrievedPostId();
void setLastRetrievedPostId(const QString& postId);
