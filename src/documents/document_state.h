#pragma once

#include <QString>

// Whether publishing the entry in the editor creates a post or edits one.
enum class PostMode { NewPost, EditPost };

// Which document the editor holds and how publishing treats it. The main
// window keeps one for the whole run; opening, saving and publishing change it.
struct DocumentState {
    // The body file of the entry: a full path, or a bare file name inside the
    // active account's document folder; empty for an entry never saved.
    QString currentDocument;
    // The base name of the opened document (storage id form for copies of
    // posts); publishing an edit turns it into the post id.
    QString currentPostId;
    PostMode postMode = PostMode::NewPost;
    // The record (.ttl) of the document last opened from the tree.
    QString treeRecord;
};
