/*
 * Shows PresetRows in a flat tree widget, one top-level item per row. addRows spreads a row's
 * fields over five columns with the tick box in the blog name column, and rows() reads them back
 * in PresetRow's member order. Columns past the shown headers are hidden, so each item still
 * carries every field.
 */
#include "accounts/preset_row_list.h"

namespace {
enum Column { BlogNameColumn, AccountColumn, ServerColumn, BlogIdColumn, PathColumn, Columns };
} // namespace

PresetRowList::PresetRowList(const QStringList& shownHeaders, QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(Columns);
    QStringList headers = shownHeaders;
    const QStringList held{"Blog name", "Account", "Server", "Blog id", "Path"};
    // The caller's labels cover the first columns and the built-in names fill the rest. Example:
    // shown headers "Blog" and "Account" give those two, then "Server", "Blog id" and "Path",
    // columns 2 to 4 hidden.
    headers.append(held.mid(headers.size()));
    setHeaderLabels(headers);
    for (int column = int(shownHeaders.size()); column < Columns; ++column)
        setColumnHidden(column, true);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void PresetRowList::addRows(const QList<PresetRow>& rows)
{
    for (const PresetRow& row : rows) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(BlogNameColumn, row.blogName);
        item->setText(AccountColumn, row.accountName);
        item->setText(ServerColumn, row.serverAddress);
        item->setText(BlogIdColumn, row.blogId);
        item->setText(PathColumn, row.path);
        item->setCheckState(BlogNameColumn, row.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QList<PresetRow> PresetRowList::rows() const
{
    QList<PresetRow> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        // The braces follow PresetRow's member order, not the column order: server, blog id, then
        // account.
        rows.append({item->text(BlogNameColumn), item->text(ServerColumn), item->text(BlogIdColumn),
                     item->text(AccountColumn), item->checkState(BlogNameColumn) == Qt::Checked,
                     item->text(PathColumn)});
    }
    return rows;
}

void PresetRowList::removeUnticked()
{
    // Walking from the last item down keeps the indices still to be checked unchanged as items are
    // taken out.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        if (topLevelItem(i)->checkState(BlogNameColumn) != Qt::Checked)
            delete takeTopLevelItem(i);
    }
}
