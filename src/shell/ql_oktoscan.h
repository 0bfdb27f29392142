// The no-documents question (Tfrm_oktoscan).
#pragma once

#include "shell/question_dialog.h"

class QTimer;

enum class OkToScanChoice { Yes, No, DontAskAgain };

// The no-documents question: asked when neither local nor remote posts were
// found. "&Don't ask me again" also switches the question off for good.
// Closing the window answers No.
class Tfrm_oktoscan : public QuestionWindow<Tfrm_oktoscan, OkToScanChoice> {
    Q_OBJECT
public:
    explicit Tfrm_oktoscan(QWidget* parent = nullptr);

private:
    void blink();

    QTimer* m_blinkTimer;
};
