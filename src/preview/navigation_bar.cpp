/*
 * Builds the preview's navigation bar as one horizontal row: four flat 32x32 tool buttons made by
 * addButton, then the address label, the stretching address line and Go. The bar only builds
 * widgets and reports the entered address. What the buttons do is wired by whoever holds the bar,
 * through its accessors.
 */
#include "preview/navigation_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationbar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_back = addButton(layout, "backbutton", QStyle::SP_ArrowBack, QStringLiteral("One page back"));
    m_forward = addButton(layout, "forwardbutton", QStyle::SP_ArrowForward,
                          QStringLiteral("One page forward"));
    // Its hint is kept but never shown as a tooltip.
    m_refresh = addButton(layout, "refreshbutton", QStyle::SP_BrowserReload, QString());
    m_refresh->setStatusTip(QStringLiteral("Refresh"));
    m_stop =
        addButton(layout, "stopbutton", QStyle::SP_BrowserStop, QStringLiteral("Stop loading"));

    auto* label = new QLabel(QStringLiteral("Address:"), this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("addressbar"));
    label->setBuddy(m_address);
    auto* go = new QPushButton(QStringLiteral("&Go"), this);
    go->setObjectName(QStringLiteral("gobutton"));
    layout->addWidget(label);
    // Stretch factor 1 gives the address line all the width the buttons and label leave.
    layout->addWidget(m_address, 1);
    layout->addWidget(go);

    // Enter and Go share this lambda, so both emit the address line's text as it stands,
    // unchanged.
    auto enter = [this] { emit addressEntered(m_address->text()); };
    connect(m_address, &QLineEdit::returnPressed, this, enter);
    connect(go, &QPushButton::clicked, this, enter);
}

// Each button is a child of the bar and is added to the layout in call order, so the constructor's
// order of calls is the order on screen.
QToolButton* NavigationBar::addButton(QHBoxLayout* layout, const char* name,
                                      QStyle::StandardPixmap picture, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(style()->standardIcon(picture));
    button->setIconSize(QSize(24, 24));
    // The fixed 32-pixel size leaves 4 pixels around the 24-pixel icon on each side.
    button->setFixedSize(32, 32);
    button->setAutoRaise(true);
    // An empty hint gives no tooltip, which is how the refresh button is left without one.
    button->setToolTip(hint);
    layout->addWidget(button);
    return button;
}
