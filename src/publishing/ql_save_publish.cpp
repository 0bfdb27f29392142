/*
 * Describes the save-or-publish confirmation as a Question and passes it to the QuestionWindow
 * base, which turns it into the window.
 */
#include "publishing/ql_save_publish.h"

namespace {
using Choice = Tfrm_save_publish::Choice;

Question savePublishQuestion()
{
    // Save to server is the default. Both save buttons accept the dialog and are told apart only
    // by their Choice value. Cancel and closing the window both give Cancel.
    return {
        .name = "frm_save_publish",
        .heading = "Confirmation",
        .message = "\n"
                   "You have choosen to save your document.\n"
                   "\n"
                   "To save it to your Blog server (publish), click on Save to server.\n"
                   "To save it to your harddrive (local), click on Save locally\n"
                   "\n"
                   "To go back to the editor click on Cancel.",
        .picture = true,
        .messageWidth = 400,
        .messageHeight = 130,
        .buttons = {{"Save to server", "btn_savetoserver", int(Choice::SaveToServer),
                     QDialog::Accepted, "Save to server (document will be published)"},
                    {"Save locally", "btn_savelocally", int(Choice::SaveLocally), QDialog::Accepted,
                     "Save to local harddrive"},
                    {"&Cancel", "btn_cancel", int(Choice::Cancel), QDialog::Rejected,
                     "Go back to document editor"}},
        .defaultAnswer = int(Choice::SaveToServer),
        .closedAnswer = int(Choice::Cancel),
    };
}
} // namespace

Tfrm_save_publish::Tfrm_save_publish(QWidget* parent)
    : QuestionWindow(savePublishQuestion(), parent)
{
}
