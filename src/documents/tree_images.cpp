/*
 * Serves the article tree's node images and the icons of the buttons above the tree, all taken
 * from SVG files under ":/icons/tree/".
 */
#include "documents/tree_images.h"

#include <QString>

namespace {
QIcon resourceIcon(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/tree/%1.svg").arg(name));
}

QIcon loadTreeImage(TreeImage image)
{
    switch (image) {
    case LocalGroupImage:
        return resourceIcon(QStringLiteral("local-group"));
    case LocalDocumentImage:
        return resourceIcon(QStringLiteral("local-document"));
    case RemoteDocumentImage:
        return resourceIcon(QStringLiteral("remote-document"));
    case BlogImage:
        return resourceIcon(QStringLiteral("blog"));
    case AccountImage:
        return resourceIcon(QStringLiteral("account"));
    }
    // Reached only for a value with no case above, and gives a null icon.
    return {};
}
} // namespace

QIcon treeImage(TreeImage image)
{
    // Loaded once: a tree holds thousands of nodes with the same few images.
    static const QIcon images[] = {loadTreeImage(LocalGroupImage),
                                   {},
                                   {},
                                   loadTreeImage(LocalDocumentImage),
                                   loadTreeImage(RemoteDocumentImage),
                                   loadTreeImage(BlogImage),
                                   loadTreeImage(AccountImage)};
    // The value indexes the array with no bounds check.
    return images[image];
}

QIcon treeButtonIcon(const char* name)
{
    return resourceIcon(QLatin1String(name));
}
