/*
 * Draws the start-up picture into a pixmap of the size asked for. splashPicture paints four layers
 * in order on one antialiased painter, and each later layer covers the earlier ones: the
 * background with its glow and gold frame, then a gold ink stroke trailing left of the nib, then
 * the quill from nib to tip, then the product name with its tagline. Positions, the glow and the
 * font sizes are fractions of the picture's width or height, so they scale with the size. The ink
 * stroke is the exception, since it uses fixed pixel offsets from the nib.
 */
#include "shell/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor kInk(22, 33, 62);
const QColor kInkLight(44, 66, 110);
const QColor kParchment(244, 236, 216);
const QColor kGold(201, 162, 84);

void paintBackground(QPainter& p, const QRectF& area)
{
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0, kInkLight);
    sky.setColorAt(1, kInk);
    p.fillRect(area, sky);

    // The glow is centred at 78% of the width and 45% of the height, with a radius of 80% of the
    // height. For 600×300 that is centre (468, 135) and radius 240, fading from a faint white to
    // fully transparent.
    QRadialGradient glow(area.width() * 0.78, area.height() * 0.45, area.height() * 0.8);
    glow.setColorAt(0, QColor(255, 255, 255, 38));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(area, glow);

    p.setPen(QPen(kGold, 2));
    // The frame is inset 7 px at the top and left and 8 px at the bottom and right, so the 2 px
    // pen, centred on the edge, stays inside the pixmap.
    p.drawRect(area.adjusted(7, 7, -8, -8));
}

// The vane of a feather: two curves meeting at the tip, around a shaft.
QPainterPath vane(const QPointF& nib, const QPointF& tip)
{
    // The normal is the axis turned a quarter turn and scaled to 17%. For example, axis (0, -100)
    // gives normal (17, 0).
    const QPointF axis = tip - nib;
    const QPointF normal(-axis.y() * 0.17, axis.x() * 0.17);
    // The vane begins 28% of the way from nib to tip. The first curve bulges out on the normal
    // side (1.3, 1.1) and the return curve bulges less on the other side (0.7, 0.9), so the vane
    // is wider on one side of the shaft.
    const QPointF start = nib + axis * 0.28;
    QPainterPath path(start);
    path.cubicTo(start + axis * 0.15 + normal * 1.3, tip - axis * 0.25 + normal * 1.1, tip);
    path.cubicTo(tip - axis * 0.3 - normal * 0.7, start + axis * 0.2 - normal * 0.9, start);
    return path;
}

void paintQuill(QPainter& p, const QPointF& nib, const QPointF& tip)
{
    const QPointF axis = tip - nib;
    QLinearGradient shade(nib, tip);
    shade.setColorAt(0, kParchment);
    shade.setColorAt(1, QColor(255, 252, 243));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(vane(nib, tip));

    // Barbs: fine strokes leaving the shaft towards the edges.
    p.setPen(QPen(QColor(180, 160, 120, 150), 1));
    // This normal is unscaled, so reach is a fraction of the full shaft length.
    const QPointF normal(-axis.y(), axis.x());
    // For i from 1 to 13, t runs from 0.35 to 0.95, one barb pair every 5% of the shaft.
    for (int i = 1; i < 14; ++i) {
        const qreal t = 0.3 + i * 0.05;
        const QPointF root = nib + axis * t;
        // Barbs shorten linearly towards the tip. At t = 0.35, reach = 0.12 × (1 − 0.05/0.75) ≈
        // 0.112; at t = 0.95, reach ≈ 0.016. The second barb of each pair reaches only 60% as far.
        const qreal reach = 0.12 * (1.0 - (t - 0.3) / 0.75);
        p.drawLine(root, root + axis * 0.06 + normal * reach);
        p.drawLine(root, root + axis * 0.06 - normal * reach * 0.6);
    }

    // The shaft is drawn after the vane and barbs so that it lies on top of them. A wider
    // parchment stroke then covers the first 8% next to the nib.
    p.setPen(QPen(kGold, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(nib, tip);
    p.setPen(QPen(kParchment, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(nib, nib + axis * 0.08);
}

void paintInkStroke(QPainter& p, const QPointF& nib)
{
    QPainterPath stroke(nib);
    // The offsets are fixed pixels, so the stroke always ends 140 px left of the nib, whatever the
    // picture size.
    stroke.cubicTo(nib + QPointF(-40, 8), nib + QPointF(-80, -14), nib + QPointF(-140, 4));
    p.setPen(QPen(kGold, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);
}

void paintName(QPainter& p, const QRectF& area)
{
    QFont name("Serif");
    name.setStyleHint(QFont::Serif);
    // The name's pixel size is 24% of the height, for example 72 px for a 300 px tall picture.
    name.setPixelSize(qRound(area.height() * 0.24));
    name.setItalic(true);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kParchment);
    // The name box starts 44 px from the left and 26% of the height down. It is 60% of the width
    // wide and 32% of the height tall, and the text is centred vertically in it.
    const QRectF nameBox(area.left() + 44, area.top() + area.height() * 0.26, area.width() * 0.6,
                         area.height() * 0.32);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillora"));

    QFont tagline("Sans Serif");
    tagline.setStyleHint(QFont::SansSerif);
    tagline.setPixelSize(qRound(area.height() * 0.055));
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(tagline);
    p.setPen(kGold);
    // The tagline sits directly below the name box, indented 4 px, in a band 10% of the height
    // tall.
    p.drawText(QRectF(nameBox.left() + 4, nameBox.bottom(), nameBox.width(), area.height() * 0.1),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("WRITE \u00B7 KEEP \u00B7 PUBLISH"));
}
} // namespace

QPixmap splashPicture(const QSize& size)
{
    QPixmap picture(size);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The background fills every pixel of the new pixmap before anything else is drawn.
    paintBackground(p, area);
    // For 600×300 the nib is at (420, 246) and the tip at (558, 30), so the quill leans up to the
    // right.
    const QPointF nib(area.width() * 0.70, area.height() * 0.82);
    const QPointF tip(area.width() * 0.93, area.height() * 0.10);
    // The ink stroke is painted before the quill, so the quill covers the point where the stroke
    // starts.
    paintInkStroke(p, nib);
    paintQuill(p, nib, tip);
    paintName(p, area);
    return picture;
}
