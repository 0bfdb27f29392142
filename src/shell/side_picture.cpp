#include "shell/side_picture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

SidePicture::SidePicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("sidepicture");
    setFixedWidth(110);
}

void SidePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(28, 52, 92));
    sky.setColorAt(1, QColor(88, 132, 186));
    painter.fillRect(rect(), sky);

    // The name runs up from the bottom; on a short picture it gets smaller so
    // that the quill keeps nearly half the height above it.
    QFont title = font();
    title.setBold(true);
    const qreal margin = 14;
    qreal nameLength = 0;
    for (qreal scale = 2.0; scale >= 1.2; scale -= 0.2) {
        title.setPointSizeF(font().pointSizeF() * scale);
        nameLength = QFontMetricsF(title).horizontalAdvance(QStringLiteral("Quillora"));
        if (height() - margin - nameLength - 10 >= height() * 0.45)
            break;
    }
    // The quill is drawn for a picture `span` high, at most the real one.
    const qreal span = qMin<qreal>(height(), (height() - margin - nameLength - 10) / 0.56);

    // A quill: a feather curving up from its nib.
    const QPointF nib(width() * 0.3, span * 0.5);
    QPainterPath feather(nib);
    feather.cubicTo(width() * 0.35, span * 0.3, width() * 0.6, span * 0.12, width() * 0.85,
                    span * 0.06);
    feather.cubicTo(width() * 0.75, span * 0.2, width() * 0.6, span * 0.38, nib.x(), nib.y());
    painter.setPen(QPen(QColor(250, 250, 250), 1.2));
    painter.setBrush(QColor(240, 240, 235, 220));
    painter.drawPath(feather);
    painter.drawLine(nib, QPointF(width() * 0.24, span * 0.56));

    painter.save();
    painter.translate(width() * 0.62, height() - margin);
    painter.rotate(-90);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(0, 0, QStringLiteral("Quillora"));
    painter.restore();
}
