#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// What the recent-posts call hands to the document store for each post before
// it returns the post: the store writes the post's record and body file.
struct RetrievedPost {
    // As the server sent it (not the storage id).
    QString postId;
    QString content;
    // The post's date, or the time of retrieval when the server sent no date.
    QDateTime date;
    QString blogName;
};

// Throws when the post cannot be written; that post is then left out.
using RetrievedPostWriter = std::function<void(const RetrievedPost&)>;
