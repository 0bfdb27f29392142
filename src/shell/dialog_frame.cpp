/*
 * Lays out a dialog's heading bar and, unless the frame is plain, places the side picture beside
 * the column under that bar.
 */
#include "shell/dialog_frame.h"

#include "shell/heading_bar.h"
#include "shell/side_picture.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DialogFrame::DialogFrame(QWidget* owner, const QString& heading, Side side)
    : m_layout(new QVBoxLayout(owner))
    , m_heading(new HeadingBar(heading, owner))
    , m_body(side == Side::Plain ? m_layout : new QVBoxLayout)
{
    m_body->addWidget(m_heading);
    if (side == Side::Plain)
        return;
    auto* beside = new QHBoxLayout;
    beside->addWidget(new SidePicture(owner));
    // Stretch 1 gives any extra width to the column rather than to the picture.
    beside->addLayout(m_body, 1);
    m_layout->addLayout(beside, 1);
}
