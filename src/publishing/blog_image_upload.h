#pragma once

#include <QString>

struct PublishContext;
class TBlogger;
struct TBlog;

// The MIME type of a picture as its content shows it, whatever its name
// says; the name decides only when the content shows no picture.
QString pictureMimeType(const QString& path);

// Uploads the entry's local pictures to the blog with
// metaWeblog.newMediaObject in the upload dialog, then points the entry's
// references, in the editor and in `entryText`, at the addresses the blog
// answered; the editor's entry stays marked as not saved. When pictures did
// not arrive the user is told which and why and asked whether to publish
// anyway; false when not, with the entry untouched.
bool uploadImagesToBlog(const PublishContext& context, TBlogger& blogger, const TBlog& blog,
                        QString& entryText);
