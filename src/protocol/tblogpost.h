#pragma once

#include <QDateTime>
#include <QString>

// One post as the server returns it among the recent posts.
struct TBlogPost {
    QString userid;
    // The post's HTML as the server holds it.
    QString content;
    // As the server sent it; an integer id is held as its decimal text.
    QString postid;
    QDateTime dateCreated;
};
