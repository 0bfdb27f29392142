/*
 * Gives article tree nodes their bold, coloured look. articleNodeLook picks a colour by checks
 * applied in order, and the delegate turns that colour into bold text while the item is drawn.
 */
#include "documents/article_tree_delegate.h"

#include "documents/article_tree.h"
#include "documents/tree_images.h"

namespace {
const QColor AccountGrey(85, 85, 85);
const QColor Navy(0, 0, 128);
} // namespace

std::optional<QColor> articleNodeLook(const QModelIndex& index)
{
    std::optional<QColor> look;
    if (!index.parent().isValid() && index.row() == 0)
        look = AccountGrey;
    if (index.data(ArticleTree::ImageRole).toInt() == LocalGroupImage)
        look = Navy;
    // Checked last, so a first node that has children ends navy rather than grey.
    if (index.model()->hasChildren(index))
        look = Navy;
    return look;
}

void ArticleTreeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const std::optional<QColor> colour = articleNodeLook(index)) {
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, *colour);
    }
}
