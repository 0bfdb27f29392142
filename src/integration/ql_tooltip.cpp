/*
 * Builds the always-on-top tool window with the blog introduction. The Form given at construction
 * picks the full or short text and whether the one button reads Continue or Close. Either way the
 * button accepts the dialog.
 */
#include "integration/ql_tooltip.h"

#include "integration/link_label.h"
#include "integration/maker_address.h"
#include "integration/welcome_text.h"
#include "shell/dialog_frame.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString caption = QStringLiteral("What is a blog?");
}

Tfrm_tooltip::Tfrm_tooltip(Form form, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_introduction(new QPlainTextEdit(this))
    , m_button(new QPushButton(this))
{
    setObjectName("frm_tooltip");
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    const DialogFrame frame(this, caption);
    m_introduction->setObjectName("introduction");
    m_introduction->setReadOnly(true);
    m_introduction->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const bool firstRun = form == Form::FirstRun;
    m_introduction->setPlainText((firstRun ? welcomeLines() : shortWelcomeLines()).join('\n'));
    // Stretch factor 1 gives the text box all extra height when the window is enlarged with the
    // size grip.
    frame.body()->addWidget(m_introduction, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(new LinkLabel(makerAddress(), this));
    row->addStretch();
    m_button->setObjectName("closebutton");
    m_button->setText(firstRun ? QStringLiteral("&Continue") : QStringLiteral("&Close"));
    if (!firstRun)
        m_button->setToolTip(QStringLiteral("Close window"));
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_button);
    frame.layout()->addLayout(row);
    // Wide enough for the introduction's lines to keep their own breaks.
    resize(760, 460);
}
