#pragma once

#include <QString>
#include <optional>

// The base name of the local copy of a post: the post id with every ":" made
// "_$_". nullopt when the id cannot name a file inside its folder: empty, "."
// or "..", holding "/" or "\", holding a character the file system refuses,
// or too long for a file name. Blanks at either end stay part of the name;
// records keep such names in quotes, so they read back whole.
std::optional<QString> storageId(const QString& postId);

// The post id again: every "_$_" made ":".
QString postIdFromStorageId(const QString& storageId);
