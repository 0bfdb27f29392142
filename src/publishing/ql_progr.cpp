/*
 * Builds and updates the non-modal retrieval progress window: a read-only, non-wrapping log above
 * a status label and a Close button. Callers add time-stamped lines with log and replace the
 * status with setStatus. showFailure does both at once. logText and status read the shown text
 * back.
 */
#include "publishing/ql_progr.h"

#include "core/date_time_text.h"

#include "shell/dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

Tql_progress::Tql_progress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , memo(new QPlainTextEdit(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("ql_progress"));
    setWindowTitle(QStringLiteral(" "));
    setModal(false);

    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closebutton"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(close);
    const DialogFrame frame(this, QStringLiteral("Retrieving information, one moment please...."));
    frame.body()->addWidget(memo, 1);
    frame.body()->addLayout(buttons);
    setFixedSize(560, 260);
}

void Tql_progress::log(const QString& text)
{
    // The time text and the caller's text are joined with nothing between them, so callers start
    // their text with a separator such as ": ", as showFailure does.
    memo->appendPlainText(longTimeText(QTime::currentTime()) + text);
}

void Tql_progress::setStatus(const QString& text)
{
    m_status->setText(text);
}

void Tql_progress::showFailure(const QString& reason)
{
    log(QStringLiteral(": Failed: ") + reason);
    setStatus(QStringLiteral("Retrieval failed"));
}

QString Tql_progress::logText() const
{
    return memo->toPlainText();
}

QString Tql_progress::status() const
{
    return m_status->text();
}
