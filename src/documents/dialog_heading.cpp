/*
 * Builds the two widgets the document dialogs put at their top and left: a styled label for the
 * heading, and a label holding a small picture painted at run time. Both are created with the
 * given parent, which owns them under Qt's parent-child rule.
 */
#include "documents/dialog_heading.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

QWidget* makeDialogHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setStyleSheet(QStringLiteral(
        "QLabel { background: #2b3440; color: white; font-weight: bold; padding: 6px; }"));
    return heading;
}

QWidget* makeDialogLogo(QWidget* parent)
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2b, 0x34, 0x40));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    painter.setPen(QPen(QColor(0xf0, 0xc0, 0x40), 4));
    painter.drawLine(QPointF(18, 46), QPointF(46, 18));
    painter.drawLine(QPointF(18, 46), QPointF(26, 46));
    // The painter is ended before the pixmap is given to the label, so the label gets the finished
    // picture.
    painter.end();
    auto* logo = new QLabel(parent);
    logo->setPixmap(picture);
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return logo;
}
