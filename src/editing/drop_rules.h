#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What files dropped on the window do to the entry, without the editor.

enum class DroppedFileUse {
    // The file replaces the document: a page or a stored document body.
    LoadDocument,
    // The file goes in at the selection as an image element.
    InsertImage,
    Ignore,
};

// Decided by the upper-cased extension alone: ".HTM", ".HTML" and ".QLF"
// load, ".GIF", ".JPG" and ".PNG" insert, anything else (".JPEG" too) is
// ignored.
DroppedFileUse droppedFileUse(const QString& path);

// Only the first dropped file counts. Its local path; empty when the first
// address is not a local file or nothing was dropped.
QString firstDroppedPath(const QList<QUrl>& urls);

// <img src="path" border="0"> with the path as it was dropped, escaped as an
// attribute value so that quotes or ampersands in a file name stay part of it.
QString droppedImageElement(const QString& path);
