#pragma once

#include "sandbox_post.h"

#include <QString>

// How a post's content travels: the first non-empty <title>…</title> element
// of the content a client sends is the post's title and is taken out of the
// body; the content served back starts with the title element again.
class PostContent {
public:
    static void split(const QString& content, QString* title, QString* body);
    static QString join(const SandboxPost& post);
};
