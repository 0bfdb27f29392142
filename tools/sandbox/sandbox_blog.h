#pragma once

#include "sandbox_post.h"

#include <QList>
#include <QString>
#include <QStringList>

// One blog: who may write to it, its two page templates and its posts, kept
// in the order they were created.
struct SandboxBlog {
    QString id;
    QString name;
    QStringList members;
    QString mainTemplate;
    QString archiveTemplate;
    QList<SandboxPost> posts;
};
