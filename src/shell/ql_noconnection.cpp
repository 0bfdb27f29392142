/*
 * Describes the no-connection question as a Question value, and Tfrm_noconnection is built as a
 * QuestionWindow from that description.
 */
#include "shell/ql_noconnection.h"

namespace {
using Choice = Tfrm_noconnection::Choice;

// The heading, message, size and window flags are fixed here; the window itself adds no behaviour.
Question noConnectionQuestion()
{
    // Each button pairs a caption and object name with its Choice as an int and a dialog result,
    // and "Don't ask me again" and "Yes" both accept. Both the default answer and closing the
    // window give Yes, so dismissing the question lets the command go on.
    return {
        .name = "frm_noconnection",
        .flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        .heading = "Warning!, No internet connection found",
        .message = "\nI cannot find a internet connection\n\n"
                   "Do you want to perform the requested action anyway?",
        .size = QSize(313, 167),
        .dontAsk = QuestionButton{"&Don't ask me again", "btn_dontask", int(Choice::DontAskAgain),
                                  QDialog::Accepted,
                                  "Don't ask me again and assume that the standard answer to "
                                  "this question is always yes."},
        .buttons = {{"&No", "btn_no", int(Choice::No), QDialog::Rejected},
                    {"&Yes", "btn_yes", int(Choice::Yes), QDialog::Accepted}},
        .defaultAnswer = int(Choice::Yes),
        .closedAnswer = int(Choice::Yes),
    };
}
} // namespace

Tfrm_noconnection::Tfrm_noconnection(QWidget* parent)
    : QuestionWindow(noConnectionQuestion(), parent)
{
}
