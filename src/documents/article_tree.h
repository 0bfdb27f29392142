#pragma once

#include "documents/tree_records.h"

#include <QTreeWidget>
#include <optional>

struct ArticleListing;

// The article tree `art_tree`: the account at the top, one group per blog,
// "My Local Documents" last, documents under them. It only shows what the
// last scan gave it; commands read the focused node and its record.
class ArticleTree : public QTreeWidget {
    Q_OBJECT
public:
    // Item data roles: the node's Ttree_records and its image position.
    static constexpr int RecordRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;

    explicit ArticleTree(QWidget* parent = nullptr);

    // Replaces every node by the account node, the listing's blog groups and
    // the local group, all expanded.
    void showListing(const QString& account, const ArticleListing& listing);

    QTreeWidgetItem* accountNode() const;
    // The node commands work on (several may be selected); nullptr when none.
    QTreeWidgetItem* focusedNode() const { return currentItem(); }
    // 0 for the account node, 1 for groups, 2 for documents.
    static int level(const QTreeWidgetItem* node);
    static std::optional<Ttree_records> recordOf(const QTreeWidgetItem* node);
    static int imageOf(const QTreeWidgetItem* node);
    // Nodes at that level; with no level, every node.
    int nodeCount(std::optional<int> atLevel = std::nullopt) const;

signals:
    // A document node or any other node was double-clicked.
    void openRequested();
    // The Delete key was pressed.
    void deleteKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* addGroup(QTreeWidgetItem* account, const QString& name, int image);
};
