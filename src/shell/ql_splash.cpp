/*
 * Shows a fixed-size borderless picture centred on the primary screen. After start(), a
 * single-shot hold timer waits kHoldMs. A step timer then advances a hidden progress bar one unit
 * per kStepMs and accepts the dialog once the bar is full, which ends exec().
 */
#include "shell/ql_splash.h"

#include "shell/splash_picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

Tfrm_splash::Tfrm_splash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_picture(splashPicture(QSize(kWidth, kHeight)))
    , m_hold(new QTimer(this))
    , m_step(new QTimer(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName("frm_splash");
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::WaitCursor);

    m_hold->setSingleShot(true);
    // A precise timer keeps the hold close to the full three seconds.
    m_hold->setTimerType(Qt::PreciseTimer);
    m_hold->setInterval(kHoldMs);
    connect(m_hold, &QTimer::timeout, this, &Tfrm_splash::holdElapsed);

    m_step->setInterval(kStepMs);
    connect(m_step, &QTimer::timeout, this, &Tfrm_splash::advanceProgress);

    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // The bar is never shown; it only counts the steps before the window closes.
    m_progress->hide();
}

void Tfrm_splash::start()
{
    m_hold->start();
}

void Tfrm_splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void Tfrm_splash::showEvent(QShowEvent* event)
{
    // The window is centred again on each show. Without a primary screen it stays where it is.
    centreOnDesktop();
    QDialog::showEvent(event);
}

void Tfrm_splash::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Tfrm_splash::holdElapsed()
{
    // The bar starts at 1, so the steps run to 100: 99 ticks raise it and the 100th tick closes
    // the window, about 500 ms in all.
    m_progress->setValue(1);
    m_step->start();
}

void Tfrm_splash::advanceProgress()
{
    if (m_progress->value() < m_progress->maximum()) {
        m_progress->setValue(m_progress->value() + 1);
        return;
    }
    m_step->stop();
    accept();
}
