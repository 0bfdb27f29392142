/*
 * Creates a read-only text box with no frame and no focus that shows the given text centred; the
 * parent owns it.
 */
#include "shell/centred_message.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

QTextEdit* makeCentredMessage(const QString& text, QWidget* parent)
{
    auto* message = new QTextEdit(parent);
    message->setObjectName("message");
    message->setReadOnly(true);
    message->setFocusPolicy(Qt::NoFocus);
    message->setFrameShape(QFrame::NoFrame);
    message->setPlainText(text);
    // Selecting the whole document before merging the format centres every paragraph, not only the
    // first.
    QTextCursor all(message->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    return message;
}
