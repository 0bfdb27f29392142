/*
 * Decides what a drop does from the dropped path alone, and builds the image element that an image
 * drop inserts.
 */
#include "editing/drop_rules.h"

#include <QFileInfo>

DroppedFileUse droppedFileUse(const QString& path)
{
    // suffix() is the text after the last dot, so "a.b.htm" gives "HTM"; a name without a dot
    // gives an empty extension and is ignored.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("HTM") || extension == QLatin1String("HTML") ||
        extension == QLatin1String("QLF"))
        return DroppedFileUse::LoadDocument;
    if (extension == QLatin1String("GIF") || extension == QLatin1String("JPG") ||
        extension == QLatin1String("PNG"))
        return DroppedFileUse::InsertImage;
    return DroppedFileUse::Ignore;
}

QString firstDroppedPath(const QList<QUrl>& urls)
{
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

QString droppedImageElement(const QString& path)
{
    return QStringLiteral("<img src=\"%1\" border=\"0\">").arg(path.toHtmlEscaped());
}
