#pragma once

#include <QString>

enum class PostMode { NewPost, EditPost };

// Which document the editor holds and whether publishing it makes a new post
// or edits the post it came from.
struct DocumentState {
    QString currentDocument; // full path, or a bare name in the document folder
    QString currentPostId;   // storage id form for copies of posts
    PostMode postMode = PostMode::NewPost;
    QString treeRecord; // record of the document last opened from the tree
};
