#pragma once

#include "publishing/image_rewrite.h"

struct PublishContext;

// The step before publishing that offers to upload the entry's local images
// by FTP and rewrites their addresses to the account's web address for them.
// False when publishing is to stop: the user cancelled, an FTP value of the
// account is missing, or files did not arrive and the user chose not to
// publish, in which case the entry is back as it was. A rewritten entry stays
// marked as not saved. With `uploadToBlog` given, a blog that stores
// pictures itself is offered as their place as well; the choice is put
// there, for the publish dialog to upload them once the blog is picked.
bool offerImageUpload(const PublishContext& context, bool* uploadToBlog = nullptr);

// True when every image arrived (`errors` holds one text per image, empty
// when it arrived), or when the user, told which did not reach `destination`
// and why, still wants to publish.
bool publishDespiteFailures(const QList<LocalImage>& images, const QStringList& errors,
                            const QString& destination);

// Points the entry's references to the images at their web addresses; the
// entry stays marked as not saved.
void rewriteEntry(const PublishContext& context, const QList<LocalImage>& images);
