#pragma once

#include "protocol/retrieved_post.h"

#include <QString>

class DurableBatch;

// The writer the recent-posts call hands each post to: the post's copy in the
// account's document folder. A post whose id has no storage id, or whose
// files cannot be written, makes it throw, so the call leaves that post out.
RetrievedPostWriter retrievedPostWriter(const QString& documentFolder, const QString& account);

// The same, adding the copies to a batch that the caller commits; the batch
// must outlive the writer.
RetrievedPostWriter retrievedPostWriter(DurableBatch& batch, const QString& documentFolder,
                                        const QString& account);
