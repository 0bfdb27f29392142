#pragma once

#include "shell/question_dialog.h"

// The "Save document" confirmation: publish the entry, save it locally, or
// go back to the editor.
class Tfrm_save_publish : public QuestionDialog {
    Q_OBJECT
public:
    enum class Choice { SaveToServer, SaveLocally, Cancel };

    explicit Tfrm_save_publish(QWidget* parent = nullptr);

    // The button that closed the dialog; Cancel when it was closed otherwise.
    Choice choice() const { return Choice(answer()); }

    // Shows the confirmation modally and returns the answer.
    static Choice ask(QWidget* parent);
};
