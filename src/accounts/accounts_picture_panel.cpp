/*
 * Lays out the Account manager's left side: the side picture takes all spare height above a
 * centred Cancel button.
 */
#include "accounts/accounts_picture_panel.h"

#include "shell/side_picture.h"

#include <QPushButton>
#include <QVBoxLayout>

AccountsPicturePanel::AccountsPicturePanel(QWidget* parent)
    : QWidget(parent)
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("picturepanel"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Cancel must not take Enter from a focused field.
    m_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new SidePicture(this), 1);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
}
