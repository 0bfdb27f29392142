#pragma once

#include "documents/article_tree.h"
#include "shell/notification_popup.h"
#include "shell/session.h"
#include "support/recording_commands.h"
#include "support/recording_document.h"

#include <QApplication>
#include <QTreeWidgetItemIterator>

// What the document commands work with, for tests: the window's commands
// written down, a session for the account "My blog", the editor's document
// in memory and a real article tree shaped by the test.
struct DocumentSeams {
    RecordingCommands commands;
    Session session;
    RecordingDocument document;
    ArticleTree tree;

    DocumentSeams()
    {
        session.accountName = QStringLiteral("My blog");
        shapeTree({0, 1, 1, 2, 2});
    }
    ~DocumentSeams() { qDeleteAll(popups()); }

    // One node for each level given, in order: the account, groups under it,
    // documents under the last group.
    void shapeTree(const QList<int>& levels)
    {
        tree.clear();
        QTreeWidgetItem* account = nullptr;
        QTreeWidgetItem* group = nullptr;
        for (int level : levels) {
            if (level == 0)
                account = new QTreeWidgetItem(&tree, {QStringLiteral("Account")});
            else if (level == 1)
                group = new QTreeWidgetItem(account, {QStringLiteral("Group")});
            else if (group)
                new QTreeWidgetItem(group, {QStringLiteral("Document")});
        }
    }

    // Focuses the first node of the level, showing `text` and carrying a
    // record of the body file and location.
    void focus(int level, const QString& filename, const QString& text, const QString& location)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if (ArticleTree::level(*it) != level)
                continue;
            (*it)->setText(0, text);
            (*it)->setData(0, ArticleTree::RecordRole,
                           QVariant::fromValue(Ttree_records{filename, text, location}));
            tree.setCurrentItem(*it);
            return;
        }
    }

    int scans() const { return commands.count(QStringLiteral("scanarticles")); }
    // The events whose sounds played, in order.
    QStringList sounds() const
    {
        return commands.sounds().replaceInStrings(QStringLiteral("sound "), QString());
    }
    // The texts of the notification pop-ups shown.
    QStringList notices() const
    {
        QStringList texts;
        for (const NotificationPopup* popup : popups())
            texts << popup->text();
        return texts;
    }

private:
    static QList<NotificationPopup*> popups()
    {
        QList<NotificationPopup*> found;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* popup = qobject_cast<NotificationPopup*>(widget))
                found << popup;
        }
        return found;
    }
};
