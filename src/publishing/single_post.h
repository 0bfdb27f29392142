#pragma once

#include <QString>
#include <functional>

struct PublishContext;
class TBlogger;
struct TBlog;

// The status line of the window that posts.
using StatusLine = std::function<void(const QString&)>;

// What a post goes through: the window's client for the active account, the
// main window, and the window's status line.
struct Posting {
    TBlogger& blogger;
    const PublishContext& context;
    StatusLine status;
};

// Sends the entry as a new post of the blog, published at once. A post the
// server took plays the success sound, shows its time on the main status bar
// and marks the editor as saved; a refused or failed one is shown in an
// error box and leaves the editor as it was.
void postNewEntry(const Posting& posting, const TBlog& blog, const QString& entry);

// Sends the entry as the new version of the post it was opened from, whose
// storage id the document state turns into the post id for good. A server
// that fails or answers false has not taken the edit: the error sound plays,
// a box says why, and the editor stays as it was.
void postEditedEntry(const Posting& posting, const QString& entry);
