#pragma once

#include "shell/question_dialog.h"

class QTimer;

// The no-documents question: asked when neither local nor remote posts were
// found. "&Don't ask me again" also switches the question off for good.
class Tfrm_oktoscan : public QuestionDialog {
    Q_OBJECT
public:
    enum class Choice { Yes, No, DontAskAgain };

    explicit Tfrm_oktoscan(QWidget* parent = nullptr);

    // The button that closed the dialog; No when it was closed otherwise.
    Choice choice() const { return Choice(answer()); }

    // Shows the question modally and returns the answer.
    static Choice ask(QWidget* parent);

private:
    void blink();

    QTimer* m_blinkTimer;
};
