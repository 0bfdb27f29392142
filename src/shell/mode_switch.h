#pragma once

class QObject;

// Controls that exist only in advanced mode carry the Qt property "tag" with
// the value 200.
inline constexpr char tagProperty[] = "tag";
inline constexpr int advancedTag = 200;

// Marks a menu item, toolbar button or tab page as an advanced-mode control.
void markAdvanced(QObject* control);

// Shows every control under root that is marked for advanced mode when
// advanced is true and hides it otherwise: menu items and toolbar buttons
// (actions, submenus, or widgets placed on a toolbar) and the tabs of tab pages. Other
// kinds of object are left alone, also when marked.
void switchMode(QObject* root, bool advanced);
