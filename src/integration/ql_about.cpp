/*
 * Builds the about dialog: the centred about lines in a fixed-height text box, a row with the
 * maker's address as a clickable link, and a default Close button that accepts the dialog.
 */
#include "integration/ql_about.h"

#include "integration/about_text.h"
#include "integration/link_label.h"
#include "integration/maker_address.h"
#include "shell/centred_message.h"
#include "shell/dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

Tfrm_about::Tfrm_about(QWidget* parent)
    : QDialog(parent)
    , m_lines(makeCentredMessage(aboutLines().join('\n'), this))
    , m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName("frm_about");
    setWindowTitle(QStringLiteral("About"));

    const DialogFrame frame(this, QStringLiteral("About Quillora"));
    m_lines->setMinimumWidth(320);
    m_lines->setFixedHeight(170);
    frame.body()->addWidget(m_lines);
    auto* visit = new QHBoxLayout;
    visit->addWidget(new QLabel(QStringLiteral("For more information, please visit"), this));
    visit->addWidget(new LinkLabel(makerAddress(), this));
    visit->addStretch();
    frame.body()->addLayout(visit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_close->setObjectName("closebutton");
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_close);
    frame.layout()->addLayout(buttons);
    // SetFixedSize ties the dialog's size to its layout's size hint, so the dialog cannot be
    // resized.
    frame.layout()->setSizeConstraint(QLayout::SetFixedSize);
}
