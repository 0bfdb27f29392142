#pragma once

#include <QDialog>

class HeadingBar;
class QTimer;

// The no-documents question: asked when neither local nor remote posts were
// found. "&Don't ask me again" also switches the question off for good.
class Tfrm_oktoscan : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Yes, No, DontAskAgain };

    explicit Tfrm_oktoscan(QWidget* parent = nullptr);

    // The button that closed the dialog; No when it was closed otherwise.
    Choice choice() const { return m_choice; }

    // Shows the question modally and returns the answer.
    static Choice ask(QWidget* parent);

private:
    QWidget* buildButtons();
    void blink();
    void finish(Choice choice);

    HeadingBar* m_heading;
    QTimer* m_blinkTimer;
    Choice m_choice = Choice::No;
};
