#pragma once

#include "protocol/retrieved_post.h"

#include <QString>

// The writer the recent-posts call hands each post to: the post's copy in the
// account's document folder. A post whose id has no storage id, or whose
// files cannot be written, makes it throw, so the call leaves that post out.
RetrievedPostWriter retrievedPostWriter(const QString& documentFolder, const QString& account);
