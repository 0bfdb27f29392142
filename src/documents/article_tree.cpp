/*
 * Shows a scanned listing as a one-column tree: the account node on top, a group per blog and the
 * local group under it, and documents under each group. Every node stores its image position in
 * ImageRole. Document nodes also store their record in RecordRole, which recordOf reads back.
 * Double-clicks and an unmodified Delete key only emit signals, leaving the commands themselves to
 * whoever listens.
 */
#include "documents/article_tree.h"

#include "documents/article_tree_delegate.h"
#include "documents/tree_images.h"
#include "documents/tree_scan.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
const QString AccountPrefix = QStringLiteral("Account : ");
const QString LocalGroup = QStringLiteral("My Local Documents");

void setImage(QTreeWidgetItem* node, TreeImage image)
{
    node->setIcon(0, treeImage(image));
    // Kept beside the icon so imageOf and the delegate can tell node kinds apart by number.
    node->setData(0, ArticleTree::ImageRole, int(image));
}

void addDocuments(QTreeWidgetItem* parent, const QList<TreeDocument>& documents)
{
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(documents.size());
    for (const TreeDocument& document : documents) {
        auto* node = new QTreeWidgetItem({document.record.title});
        node->setData(0, ArticleTree::RecordRole, QVariant::fromValue(document.record));
        setImage(node, document.remote ? RemoteDocumentImage : LocalDocumentImage);
        nodes.append(node);
    }
    parent->addChildren(nodes);
}

int countAt(const QTreeWidgetItem* node, int depth, std::optional<int> atLevel)
{
    // With no level every node counts, otherwise only those at that depth. Example: an account
    // node, two groups and three documents give 6 with no level, and 2 at level 1.
    int count = !atLevel || *atLevel == depth ? 1 : 0;
    for (int i = 0; i < node->childCount(); ++i)
        count += countAt(node->child(i), depth + 1, atLevel);
    return count;
}
} // namespace

ArticleTree::ArticleTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("art_tree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIndentation(19);
    setItemDelegate(new ArticleTreeDelegate(this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit openRequested(); });
}

void ArticleTree::showListing(const QString& account, const ArticleListing& listing)
{
    // The old nodes are dropped first, so repeated calls never stack listings.
    clear();
    auto* accountItem = new QTreeWidgetItem({AccountPrefix + account});
    setImage(accountItem, AccountImage);
    addTopLevelItem(accountItem);
    for (const TreeBlogGroup& blog : listing.blogs)
        addDocuments(addGroup(accountItem, blog.name, BlogImage), blog.documents);
    addDocuments(addGroup(accountItem, LocalGroup, LocalGroupImage), listing.local);
    expandAll();
}

QTreeWidgetItem* ArticleTree::addGroup(QTreeWidgetItem* account, const QString& name, int image)
{
    auto* group = new QTreeWidgetItem(account, {name});
    setImage(group, TreeImage(image));
    return group;
}

QTreeWidgetItem* ArticleTree::accountNode() const
{
    // showListing always puts the account node first; an empty tree gives nullptr.
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

int ArticleTree::level(const QTreeWidgetItem* node)
{
    int depth = 0;
    // Counts ancestors, so a top-level node is 0.
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++depth;
    return depth;
}

std::optional<Ttree_records> ArticleTree::recordOf(const QTreeWidgetItem* node)
{
    const QVariant record = node ? node->data(0, RecordRole) : QVariant();
    // A node without a stored record, or nullptr, gives nullopt.
    if (!record.canConvert<Ttree_records>())
        return std::nullopt;
    return record.value<Ttree_records>();
}

int ArticleTree::imageOf(const QTreeWidgetItem* node)
{
    return node->data(0, ImageRole).toInt();
}

int ArticleTree::nodeCount(std::optional<int> atLevel) const
{
    int count = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        count += countAt(topLevelItem(i), 0, atLevel);
    return count;
}

void ArticleTree::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Delete is taken. Shift+Delete and every other key go to the default handling.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteKeyPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
