/*
 * Builds the grey caption strip above the editor: an entry picture, a white caption label that
 * starts as "New post", and a change button that starts hidden.
 */
#include "editing/caption_strip.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {
const QColor stripGrey(78, 78, 78);
}

CaptionStrip::CaptionStrip(QWidget* parent)
    : QWidget(parent)
    , captionlabel(new QLabel(QStringLiteral("New post"), this))
    , changebutton(new QToolButton(this))
{
    setObjectName("captionstrip");
    // Without automatic background filling, the grey Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, stripGrey);
    setPalette(grey);
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/editor/entry.svg")).pixmap(22, 22));

    captionlabel->setObjectName("captionlabel");
    // Plain text makes a caption holding markup-like characters show exactly as written.
    captionlabel->setTextFormat(Qt::PlainText);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(19);
    captionlabel->setFont(verdana);
    QPalette white = captionlabel->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    captionlabel->setPalette(white);

    changebutton->setObjectName("changebutton");
    changebutton->setToolTip(QStringLiteral("Change edit status to new post status"));
    changebutton->setIcon(QIcon(QStringLiteral(":/icons/editor/new-post.svg")));
    changebutton->setAutoRaise(true);
    // Hidden at construction; the strip starts in the new-post state.
    changebutton->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(6);
    layout->addWidget(picture);
    // Stretch 1 gives the label all spare width, which pushes the change button to the right end.
    layout->addWidget(captionlabel, 1);
    layout->addWidget(changebutton);
}
