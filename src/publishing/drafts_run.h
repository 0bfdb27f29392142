#pragma once

#include "publishing/single_post.h"

#include <QStringList>

class QProgressBar;

// Posts the drafts' body files one after the other as new posts of the blog,
// published at once. A draft the server refuses plays the error sound and the
// run goes on. Pending interface events run between drafts; once `cancelled`
// is set, the run ends before the next draft is posted. A body file that
// cannot be read ends the run with a GeneralError.
void postDrafts(const Posting& posting, const TBlog& blog, const QStringList& bodyFiles,
                QProgressBar& progress, const bool& cancelled);
