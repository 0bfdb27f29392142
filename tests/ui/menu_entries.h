#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

// A menu as the user sees it: visible entries, "-" for a separator, "*" for
// a check mark, "(off)" for a disabled entry.
inline QStringList shown(const QMenu& menu)
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (!action->isVisible())
            continue;
        QString line = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (action->isChecked())
            line += " *";
        if (!action->isEnabled())
            line += " (off)";
        lines << line;
    }
    return lines;
}

// The entry with that caption; nullptr when there is none.
inline QAction* entry(const QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}
