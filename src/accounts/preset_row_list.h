#pragma once

#include "accounts/preset_list.h"

#include <QStringList>
#include <QTreeWidget>

// A read-only list of preset rows with tick boxes. The first columns show
// the blog name and the account name, as many as `shownHeaders` name; the
// rest of a row (the account where not shown, server, blog id, path) is held
// in hidden columns.
class PresetRowList : public QTreeWidget {
    Q_OBJECT
public:
    PresetRowList(const QStringList& shownHeaders, QWidget* parent = nullptr);

    void addRows(const QList<PresetRow>& rows);
    QList<PresetRow> rows() const;
    void removeUnticked();
};
