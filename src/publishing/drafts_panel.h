#pragma once

#include <QStringList>
#include <QWidget>

class QTreeWidget;

// The drafts part of the publish dialog: one row with a tick box per draft,
// showing its title and body file, and buttons that tick or untick them all.
class DraftsPanel : public QWidget {
    Q_OBJECT
public:
    explicit DraftsPanel(QWidget* parent = nullptr);

    // One unticked row per record of the folder, in the order the file
    // system lists them.
    void fill(const QString& folder);
    // Drops the unticked rows; the ticked ones stay in their order.
    void removeUnticked();
    int rowCount() const;
    // The body files of the rows, in row order, inside `folder`.
    QStringList bodyFiles(const QString& folder) const;

private:
    void tickAll(Qt::CheckState state);

    QTreeWidget* draftlist;
};
