// The no-connection question (Tfrm_noconnection).
#pragma once

#include "shell/question_dialog.h"

enum class NoConnectionChoice { Yes, No, DontAskAgain };

// The no-connection question: asked before network work when no connection
// was detected, so that the user can go on anyway. Closing the window means
// "go on", as Yes does.
class Tfrm_noconnection : public QuestionWindow<Tfrm_noconnection, NoConnectionChoice> {
    Q_OBJECT
public:
    explicit Tfrm_noconnection(QWidget* parent = nullptr);
};
