#include "shell/side_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

SidePicture::SidePicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("sidepicture");
    setFixedWidth(110);
    setMinimumHeight(200);
}

void SidePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(28, 52, 92));
    sky.setColorAt(1, QColor(88, 132, 186));
    painter.fillRect(rect(), sky);

    // A quill: a feather curving up from its nib.
    const QPointF nib(width() * 0.3, height() * 0.5);
    QPainterPath feather(nib);
    feather.cubicTo(width() * 0.35, height() * 0.3, width() * 0.6, height() * 0.12,
                    width() * 0.85, height() * 0.06);
    feather.cubicTo(width() * 0.75, height() * 0.2, width() * 0.6, height() * 0.38, nib.x(),
                    nib.y());
    painter.setPen(QPen(QColor(250, 250, 250), 1.2));
    painter.setBrush(QColor(240, 240, 235, 220));
    painter.drawPath(feather);
    painter.drawLine(nib, QPointF(width() * 0.24, height() * 0.56));

    painter.save();
    painter.translate(width() * 0.62, height() - 14);
    painter.rotate(-90);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(0, 0, QStringLiteral("Quillora"));
    painter.restore();
}
