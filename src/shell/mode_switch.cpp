/*
 * Tags controls with the advanced-mode property and later shows or hides every tagged descendant
 * of a root. Each control is handled by its kind: an action, a submenu, a widget on a toolbar or a
 * tab page.
 */
#include "shell/mode_switch.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVariant>

namespace {
bool isMarked(const QObject* object)
{
    // toInt gives 0 for a missing property, so untagged objects never match.
    return object->property(tagProperty).toInt() == advancedTag;
}

QAction* toolbarActionOf(QWidget* widget)
{
    auto* toolbar = qobject_cast<QToolBar*>(widget->parentWidget());
    if (!toolbar)
        return nullptr;
    const QList<QAction*> actions = toolbar->actions();
    for (QAction* action : actions) {
        // A widget on a toolbar is shown or hidden through its action, since the toolbar controls
        // the visibility of the widgets it holds.
        if (toolbar->widgetForAction(action) == widget)
            return action;
    }
    return nullptr;
}

// A tab page sits in the tab widget's page stack, not directly in the tab widget.
QTabWidget* tabWidgetOf(QWidget* page)
{
    QWidget* stack = page->parentWidget();
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void setShown(QObject* control, bool shown)
{
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setVisible(shown);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return;
    if (auto* submenu = qobject_cast<QMenu*>(widget)) {
        // A submenu is hidden through the action that shows it in its parent menu, not as a
        // widget.
        submenu->menuAction()->setVisible(shown);
    } else if (QAction* action = toolbarActionOf(widget)) {
        action->setVisible(shown);
    } else if (QTabWidget* tabs = tabWidgetOf(widget)) {
        const int index = tabs->indexOf(widget);
        // setTabVisible keeps the page inside the tab widget, so showing it again puts the tab
        // back in its place.
        if (index >= 0)
            tabs->setTabVisible(index, shown);
    }
}
} // namespace

void markAdvanced(QObject* control)
{
    control->setProperty(tagProperty, advancedTag);
}

void switchMode(QObject* root, bool advanced)
{
    // findChildren searches recursively, so nested menus, toolbars and tab pages are all reached;
    // root itself is never checked.
    const QList<QObject*> all = root->findChildren<QObject*>();
    for (QObject* object : all) {
        if (isMarked(object))
            setShown(object, advanced);
    }
}
