#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

// How a node of the article tree is drawn, by rules applied in order, a later
// one overriding an earlier one: the first node of the tree bold grey; the
// local group (image 0) bold navy; any node with children bold navy. Other
// nodes keep the tree's font. nullopt means the normal look, else bold in
// the given colour.
std::optional<QColor> articleNodeLook(const QModelIndex& index);

class ArticleTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
