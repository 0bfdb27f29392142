/*
 * Keeps two hidden combo boxes, one of installed font families and one of fixed point sizes, and
 * fills the font and size menus, whose clicks are passed on as fontChosen and sizeChosen. The size
 * list gets its sizes at construction, while the font list and both menus are filled only when
 * fill runs. fonts and sizes copy a list's entries and current index for a caller.
 */
#include "editing/font_lists.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <algorithm>

namespace {
const QStringList pointSizes{"8",  "9",  "10", "12", "14", "16", "18", "20", "22",
                             "24", "28", "32", "36", "40", "42", "47", "55", "60"};

QComboBox* hiddenList(QWidget* owner, const char* name)
{
    auto* list = new QComboBox(owner);
    list->setObjectName(QString::fromLatin1(name));
    list->hide();
    return list;
}

// One name per typeface, as a web page knows it: the database tells families
// that several foundries make apart by a " [foundry]" suffix.
QStringList typefaceNames()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        // The test bracket > 0 keeps a name that starts with " [" whole. For example, "Courier
        // [Adobe]" and "Courier [Bitstream]" both become "Courier", which is added once.
        const qsizetype bracket = family.indexOf(QLatin1String(" ["));
        const QString name = bracket > 0 ? family.left(bracket) : family;
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}
} // namespace

FontLists::FontLists(QWidget* owner)
    : QObject(owner)
    , fontcombo(hiddenList(owner, "fontcombo"))
    , sizecombo(hiddenList(owner, "sizecombo"))
{
    sizecombo->addItems(pointSizes);
    // Index 0 is "8".
    sizecombo->setCurrentIndex(0);
}

void FontLists::fill(QMenu* fontMenu, QMenu* sizeMenu)
{
    const QStringList families = typefaceNames();
    // Clearing first keeps repeated fills from piling up entries. The deleted actions take their
    // connections with them.
    fontMenu->clear();
    for (const QString& family : families) {
        connect(fontMenu->addAction(family), &QAction::triggered, this,
                [this, family] { emit fontChosen(family); });
    }
    sizeMenu->clear();
    for (int i = 0; i < sizecombo->count(); ++i) {
        const QString size = sizecombo->itemText(i);
        connect(sizeMenu->addAction(size), &QAction::triggered, this,
                [this, size] { emit sizeChosen(size); });
    }
    QStringList alphabetical = families;
    std::sort(alphabetical.begin(), alphabetical.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    fontcombo->clear();
    fontcombo->addItems(alphabetical);
    // This selects the second entry when there are two or more. With one entry it selects index 0,
    // and with none it selects -1, which selects nothing.
    fontcombo->setCurrentIndex(fontcombo->count() > 1 ? 1 : fontcombo->count() - 1);
}

void FontLists::selectFont(int position)
{
    fontcombo->setCurrentIndex(position);
}

void FontLists::selectSize(int position)
{
    sizecombo->setCurrentIndex(position);
}

namespace {
ListChoice choiceOf(const QComboBox* list)
{
    ListChoice choice;
    for (int i = 0; i < list->count(); ++i)
        choice.entries << list->itemText(i);
    choice.selected = list->currentIndex();
    return choice;
}
} // namespace

ListChoice FontLists::fonts() const
{
    return choiceOf(fontcombo);
}

ListChoice FontLists::sizes() const
{
    return choiceOf(sizecombo);
}
