/*
 * A hidden tab bar holds the current position. The Ctrl+Tab action flips it and emits the toggle
 * request on arriving at "Live preview".
 */
#include "editing/page_switch.h"

#include <QAction>
#include <QTabBar>

PageSwitch::PageSwitch(QWidget* window)
    : QObject(window)
    , PageControl3(new QTabBar(window))
    , m_switchTabs(new QAction(QStringLiteral("Switch tabs"), window))
{
    PageControl3->setObjectName("PageControl3");
    PageControl3->addTab(QStringLiteral("Visual Editor"));
    PageControl3->addTab(QStringLiteral("Live preview"));
    // Starting here, the first press goes to "Visual Editor", so requests come on even presses.
    PageControl3->setCurrentIndex(LivePreview);
    PageControl3->hide();

    m_switchTabs->setObjectName("switchtabs");
    m_switchTabs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Added to the window so its shortcut fires while the bar stays hidden.
    window->addAction(m_switchTabs);
    connect(m_switchTabs, &QAction::triggered, this, &PageSwitch::moveOn);
}

PageSwitch::Page PageSwitch::page() const
{
    return Page(PageControl3->currentIndex());
}

void PageSwitch::moveOn()
{
    PageControl3->setCurrentIndex(page() == LivePreview ? VisualEditor : LivePreview);
    if (page() == LivePreview)
        emit livePreviewToggleRequested();
}
