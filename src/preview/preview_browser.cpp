#include "preview/preview_browser.h"

#include "preview/preview_page.h"
#include "preview/preview_profile.h"

#include <QContextMenuEvent>
#include <QMenu>

PreviewBrowser::PreviewBrowser(QWidget* parent)
    : QWebEngineView(parent)
    , m_profile(makePreviewProfile(this))
    , m_page(new PreviewPage(m_profile, this))
{
    setObjectName(QStringLiteral("livepreview"));
    setPage(m_page);
}

// A profile must outlive its pages; as children both would go in the order
// they were made, the profile first.
PreviewBrowser::~PreviewBrowser()
{
    delete m_page;
}

void PreviewBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("previewmenu"));
    QAction* back = menu.addAction(QStringLiteral("Back to editor"));
    back->setObjectName(QStringLiteral("backtoeditor1"));
    connect(back, &QAction::triggered, this, &PreviewBrowser::backToEditorRequested);
    menu.exec(event->globalPos());
}
