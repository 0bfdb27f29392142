#include "editing/file_drop_catcher.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <algorithm>

namespace {

bool carriesOutsideFiles(const QDropEvent* drop)
{
    if (drop->source() || !drop->mimeData())
        return false;
    const QList<QUrl> urls = drop->mimeData()->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

FileDropCatcher::FileDropCatcher(QWidget* area)
    : QObject(area)
    , m_area(area)
{
    area->setAcceptDrops(true);
    // The web view hands drags to inner widgets that it makes and replaces as
    // it likes; the application sees them all first.
    qApp->installEventFilter(this);
}

FileDropCatcher::~FileDropCatcher()
{
    qApp->removeEventFilter(this);
}

bool FileDropCatcher::inArea(QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == m_area || m_area->isAncestorOf(widget);
}

bool FileDropCatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragLeave && m_catching && inArea(watched)) {
        // The widget never saw this drag start; it must not see it end.
        m_catching = false;
        return true;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    if (!inArea(watched) || !carriesOutsideFiles(drag))
        return false;
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    m_catching = type != QEvent::Drop;
    if (type == QEvent::Drop)
        emit filesDropped(drag->mimeData()->urls());
    return true;
}
