/*
 * Builds the dark heading bar, whose bold label is 15% larger than the label's own font. It can
 * also shrink that font in half-point steps until the text fits a given width.
 */
#include "shell/heading_bar.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

HeadingBar::HeadingBar(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(text, this))
{
    setObjectName("headingbar");
    setAutoFillBackground(true);
    QPalette barPalette = palette();
    barPalette.setColor(QPalette::Window, QColor(36, 36, 36));
    setPalette(barPalette);

    m_label->setObjectName("heading");
    QFont bold = m_label->font();
    bold.setBold(true);
    // For example a 9-point font becomes 10.35 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_label->setFont(bold);
    // The colour goes into the label's palette, which is where textColor reads it back.
    setTextColor(Qt::white);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_label);
}

void HeadingBar::setTextColor(const QColor& color)
{
    QPalette textPalette = m_label->palette();
    textPalette.setColor(QPalette::WindowText, color);
    m_label->setPalette(textPalette);
}

QColor HeadingBar::textColor() const
{
    return m_label->palette().color(QPalette::WindowText);
}

void HeadingBar::fitTextWithin(int barWidth)
{
    const QMargins margins = layout()->contentsMargins();
    // Only the layout's side margins (10 + 10) are taken off, so a 300-pixel bar leaves 280 pixels
    // for the text.
    const int width = barWidth - margins.left() - margins.right();
    // The floor is the application's font for a label; with 9 points, 10.35 steps to 9.85, then
    // 9.35, then stops at 9 even if the text still does not fit.
    const qreal plainSize = QApplication::font(m_label).pointSizeF();
    QFont font = m_label->font();
    while (font.pointSizeF() > plainSize &&
           QFontMetricsF(font).horizontalAdvance(m_label->text()) > width)
        font.setPointSizeF(qMax(plainSize, font.pointSizeF() - 0.5));
    m_label->setFont(font);
}
