/*
 * Builds the article tree's pop-up menu and relays each action as its own signal. A separator
 * stands between the two post entries and the rescan entry.
 */
#include "documents/tree_popup_menu.h"

TreePopupMenu::TreePopupMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("treepopup"));
    connect(addAction(QStringLiteral("Delete post")), &QAction::triggered, this,
            &TreePopupMenu::deleteTriggered);
    connect(addAction(QStringLiteral("Show post properties")), &QAction::triggered, this,
            &TreePopupMenu::propertiesTriggered);
    addSeparator();
    connect(addAction(QStringLiteral("Rescan article list")), &QAction::triggered, this,
            &TreePopupMenu::rescanTriggered);
}
