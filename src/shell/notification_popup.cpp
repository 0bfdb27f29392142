/*
 * Shows a short-lived pop-up window. The constructor lays out the title and text, places the
 * window and starts a timer. After ShowMilliseconds, fadeOut animates the window's opacity to zero
 * over FadeMilliseconds and closes it, and WA_DeleteOnClose then deletes it.
 */
#include "shell/notification_popup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

NotificationPopup* NotificationPopup::notify(const QString& text, QWidget* anchor)
{
    auto* popup = new NotificationPopup(text, anchor);
    popup->show();
    return popup;
}

NotificationPopup::NotificationPopup(const QString& text, QWidget* anchor)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_text(new QLabel(text, this))
{
    setObjectName(QStringLiteral("notificationpopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The pop-up does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Information"));
    setStyleSheet(
        QStringLiteral("NotificationPopup { background: #fdfdf6; border: 1px solid #2b3440; }"));

    auto* title = new QLabel(QStringLiteral("Information"), this);
    title->setObjectName(QStringLiteral("popuptitle"));
    title->setStyleSheet(
        QStringLiteral("background: #2b3440; color: white; font-weight: bold; padding: 4px;"));
    m_text->setObjectName(QStringLiteral("popuptext"));
    // Plain text format shows the text literally, so any markup in it is not rendered.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMargin(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(m_text, 1);
    // The size must be set before placeBeside, which uses width() and height() to find the corner.
    resize(220, 90);
    placeBeside(anchor);
    // The timer is tied to this, so it does not fire after the pop-up is gone.
    QTimer::singleShot(ShowMilliseconds, this, &NotificationPopup::fadeOut);
}

QString NotificationPopup::text() const
{
    return m_text->text();
}

void NotificationPopup::placeBeside(QWidget* anchor)
{
    QRect area;
    if (anchor)
        area = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // The pop-up's lower right corner sits 8 pixels inside the area's; a 1920×1040 area at the
    // origin gives the position (1691, 941), since right() is 1919 and bottom() is 1039.
    move(area.right() - width() - 8, area.bottom() - height() - 8);
}

void NotificationPopup::fadeOut()
{
    // The animation is a child of the pop-up and is deleted along with it.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(FadeMilliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start();
}
