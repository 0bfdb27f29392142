/*
 * Builds the row of flat buttons above the article tree and turns each button's click into a
 * signal of its own for the owner to connect. Expand and Collapse sit in an exclusive group so
 * that exactly one shows pressed. The two document buttons start hidden until
 * setDocumentButtonsVisible(true) is called.
 */
#include "documents/tree_buttons.h"

#include "documents/tree_images.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

TreeButtons::TreeButtons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("treebuttons"));
    // The layout must exist before any addButton call, because addButton adds each button through
    // layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);

    QToolButton* expand = addButton("SpeedButton9", "expand", QStringLiteral("Expand tree"));
    QToolButton* collapse = addButton("SpeedButton8", "collapse", QStringLiteral("Collapse tree"));
    // Kept as members only because setDocumentButtonsVisible has to reach them later; the other
    // buttons need no handle after their signals are connected.
    m_delete = addButton("SpeedButton15", "delete", QStringLiteral("Delete post"));
    m_properties = addButton("SpeedButton16", "properties", QStringLiteral("Show post properties"));
    QToolButton* rescan = addButton("SpeedButton19", "rescan", QStringLiteral("Rescan posts"));
    QToolButton* refresh = addButton("SpeedButton7", "refresh-remote",
                                     QStringLiteral("Refresh remote entries in tree list"));
    layout->addStretch();

    auto* pair = new QButtonGroup(this);
    // Exclusive: pressing Collapse unpresses Expand. Clicking the button that is already pressed
    // leaves it pressed but still emits its signal.
    pair->setExclusive(true);
    for (QToolButton* button : {expand, collapse}) {
        button->setCheckable(true);
        pair->addButton(button);
    }
    expand->setChecked(true);

    // clicked carries a bool, which is dropped, because the relayed signals take no arguments.
    connect(expand, &QToolButton::clicked, this, &TreeButtons::expandClicked);
    connect(collapse, &QToolButton::clicked, this, &TreeButtons::collapseClicked);
    connect(m_delete, &QToolButton::clicked, this, &TreeButtons::deleteClicked);
    connect(m_properties, &QToolButton::clicked, this, &TreeButtons::propertiesClicked);
    connect(rescan, &QToolButton::clicked, this, &TreeButtons::rescanClicked);
    connect(refresh, &QToolButton::clicked, this, &TreeButtons::refreshRemoteClicked);
    // Hidden at construction, since there is no document yet.
    setDocumentButtonsVisible(false);
}

QToolButton* TreeButtons::addButton(const char* name, const char* icon, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // The icon name picks the SVG file, so "expand" loads ":/icons/tree/expand.svg".
    button->setIcon(treeButtonIcon(icon));
    button->setToolTip(hint);
    layout()->addWidget(button);
    return button;
}

void TreeButtons::setDocumentButtonsVisible(bool visible)
{
    m_delete->setVisible(visible);
    m_properties->setVisible(visible);
}
