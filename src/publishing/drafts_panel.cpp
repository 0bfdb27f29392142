/*
 * A panel that lists the drafts of a folder as checkable rows showing title and body file name,
 * with "+" and "-" buttons that tick or untick every row. fill rebuilds the list from the folder's
 * record files. After removeUnticked, rowCount and bodyFiles cover only the ticked drafts, and
 * bodyFiles joins each file name to the folder it is given.
 */
#include "publishing/drafts_panel.h"

#include "documents/document_folders.h"
#include "documents/document_readers.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Column indexes of the tree; the check box sits in the title column.
enum Column { TitleColumn, FilenameColumn };

QPushButton* makeTickButton(const QString& caption, const char* name, const QString& hint,
                            QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedWidth(28);
    return button;
}
} // namespace

DraftsPanel::DraftsPanel(QWidget* parent)
    : QWidget(parent)
    , draftlist(new QTreeWidget(this))
{
    setObjectName("draftspanel");
    draftlist->setObjectName("draftlist");
    draftlist->setRootIsDecorated(false);
    draftlist->setHeaderLabels({"Title", "Filename"});
    // Only the title column stretches with the panel's width.
    draftlist->header()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);

    auto* all = makeTickButton("+", "selectall", "Select all posts", this);
    auto* none = makeTickButton("-", "deselectall", "deselect all posts", this);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(Qt::Unchecked); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    auto* rows = new QHBoxLayout;
    rows->addWidget(draftlist);
    rows->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Select files you want to publish to this server", this));
    layout->addLayout(rows);
}

void DraftsPanel::fill(const QString& folder)
{
    // Clearing first means a second fill replaces the rows instead of adding to them.
    draftlist->clear();
    for (const QString& record : recordFiles(folder)) {
        auto* row = new QTreeWidgetItem(draftlist);
        row->setText(TitleColumn, readDraftTitle(DocumentRecord::read(record)));
        // Only the body file's bare name is kept; bodyFiles later joins it to a folder.
        row->setText(FilenameColumn, QFileInfo(bodyFileOf(record)).fileName());
        // Every row starts unticked, so nothing is chosen until the user ticks it.
        row->setCheckState(TitleColumn, Qt::Unchecked);
    }
}

void DraftsPanel::removeUnticked()
{
    // Walking backwards keeps the indexes still to be visited valid after a removal. Example: with
    // three rows and only row 1 unticked, removing index 1 leaves index 0 where it was.
    for (int i = draftlist->topLevelItemCount() - 1; i >= 0; --i) {
        if (draftlist->topLevelItem(i)->checkState(TitleColumn) != Qt::Checked)
            delete draftlist->takeTopLevelItem(i);
    }
}

int DraftsPanel::rowCount() const
{
    return draftlist->topLevelItemCount();
}

QStringList DraftsPanel::bodyFiles(const QString& folder) const
{
    QStringList files;
    for (int i = 0; i < draftlist->topLevelItemCount(); ++i)
        files << folder + draftlist->topLevelItem(i)->text(FilenameColumn);
    return files;
}

void DraftsPanel::tickAll(Qt::CheckState state)
{
    for (int i = 0; i < draftlist->topLevelItemCount(); ++i)
        draftlist->topLevelItem(i)->setCheckState(TitleColumn, state);
}
