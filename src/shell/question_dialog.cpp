/*
 * Builds a question window from a Question table: a framed heading, a centred message and a row of
 * buttons. Each button stores its answer and closes the dialog with its accept or reject code. The
 * answer starts as the table's closed answer, so Escape or the window's close button leave that
 * answer in place. A given size turns on the compact layout in fitInto; otherwise the window takes
 * its contents' size.
 */
#include "shell/question_dialog.h"

#include "shell/centred_message.h"
#include "shell/dialog_frame.h"
#include "shell/heading_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// m_answer is set to the closed answer here; only a button click changes it.
QuestionDialog::QuestionDialog(const Question& question, QWidget* parent)
    : QDialog(parent, question.flags)
    , m_answer(question.closedAnswer)
{
    setObjectName(question.name);
    setWindowTitle("  ");

    const DialogFrame frame(this, question.heading,
                            question.picture ? DialogFrame::Side::Picture
                                             : DialogFrame::Side::Plain);
    m_heading = frame.heading();
    QTextEdit* message = makeCentredMessage(question.message, this);
    if (question.messageWidth > 0)
        message->setMinimumWidth(question.messageWidth);
    if (question.messageHeight > 0)
        message->setFixedHeight(question.messageHeight);
    frame.body()->addWidget(message, 1);
    frame.layout()->addWidget(buildButtons(question));
    // An invalid, default QSize means no given size.
    if (question.size.isValid())
        fitInto(question.size, frame, message);
    else
        frame.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A window of a given size is small: narrow margins, a heading that gives up
// its larger letters when the user's font is too wide, and a message that
// fills the rest without scroll bars.
void QuestionDialog::fitInto(const QSize& size, const DialogFrame& frame, QTextEdit* message)
{
    setFixedSize(size);
    const int margin = 6;
    frame.layout()->setContentsMargins(margin, margin, margin, margin);
    frame.layout()->setSpacing(4);
    // With a width of 400 the heading must fit within 400 - 2 * 6 = 388 pixels.
    frame.heading()->fitTextWithin(width() - 2 * margin);
    message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QWidget* QuestionDialog::buildButtons(const Question& question)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Added before the stretch, the "Don't ask" button sits alone on the left; the others follow
    // the stretch on the right, in table order.
    if (question.dontAsk)
        layout->addWidget(makeButton(*question.dontAsk, row));
    layout->addStretch();
    for (const QuestionButton& answer : question.buttons) {
        QPushButton* button = makeButton(answer, row);
        layout->addWidget(button);
        // The dialog gives its default button the focus when it shows.
        button->setDefault(answer.answer == question.defaultAnswer);
    }
    return row;
}

QPushButton* QuestionDialog::makeButton(const QuestionButton& answer, QWidget* row)
{
    auto* button = new QPushButton(answer.caption, row);
    button->setObjectName(answer.name);
    button->setToolTip(answer.hint);
    connect(button, &QPushButton::clicked, this,
            [this, answer = answer.answer, code = answer.code] { finish(answer, code); });
    return button;
}

void QuestionDialog::finish(int answer, DialogCode code)
{
    // The answer is stored before the signal, so slots that call answer() already see the new
    // value.
    m_answer = answer;
    emit answered(answer);
    done(code);
}
