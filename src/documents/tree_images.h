#pragma once

#include <QIcon>

// Positions in the article tree's image list.
enum TreeImage : int {
    LocalGroupImage = 0,
    LocalDocumentImage = 3,
    RemoteDocumentImage = 4,
    BlogImage = 5,
    AccountImage = 6,
};

QIcon treeImage(TreeImage image);

// Pictures of the buttons above the tree.
QIcon treeButtonIcon(const char* name);
