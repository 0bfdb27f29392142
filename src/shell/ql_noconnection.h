#pragma once

#include "shell/question_dialog.h"

// The no-connection question: asked before network work when no connection
// was detected, so that the user can go on anyway.
class Tfrm_noconnection : public QuestionDialog {
    Q_OBJECT
public:
    enum class Choice { Yes, No, DontAskAgain };

    explicit Tfrm_noconnection(QWidget* parent = nullptr);

    // The button that closed the dialog; Yes when it was closed otherwise,
    // since closing the window means "go on".
    Choice choice() const { return Choice(answer()); }

    // Shows the question modally and returns the answer.
    static Choice ask(QWidget* parent);
};
