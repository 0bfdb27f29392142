#pragma once

#include "shell/ql_setup.h"

#include <QObject>

class QComboBox;
class QMenu;
class QWidget;

// The font and size lists behind the font commands. Both lists are never
// shown: the font list serves the Configuration dialog, the size list holds
// the size that goes with a font chosen from the font menu.
class FontLists : public QObject {
    Q_OBJECT
public:
    // The lists are hidden children of `owner`.
    explicit FontLists(QWidget* owner);

    QComboBox* fontList() const { return fontcombo; }
    QComboBox* sizeList() const { return sizecombo; }
    // The entries and the selected position, as the Configuration dialog
    // offers them.
    ListChoice fonts() const;
    ListChoice sizes() const;

    // Fills the font list with the installed font families, the font menu
    // with the same names in the order the system gives them and the size
    // menu with the sizes; then sorts the font list and selects its second
    // entry.
    void fill(QMenu* fontMenu, QMenu* sizeMenu);

    // Selects a position without touching the editor's font; -1 selects
    // nothing.
    void selectFont(int position);
    void selectSize(int position);

signals:
    // An item of the font menu or the size menu was clicked.
    void fontChosen(const QString& name);
    void sizeChosen(const QString& size);

private:
    QComboBox* fontcombo;
    QComboBox* sizecombo;
};
