/*
 * A plain-text label styled as a link, whose release click opens its own text as a URL.
 */
#include "integration/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

LinkLabel::LinkLabel(const QString& address, QWidget* parent)
    : QLabel(parent)
{
    setObjectName("weblink");
    // The address is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
    setText(address);
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(navy);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. The URL opens only when the left button is released inside the
    // label, so a press dragged off the label opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(QUrl(text()));
}
