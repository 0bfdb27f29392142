/*
 * Shows the no-documents question laid out from its table of buttons and answers. As an answer
 * comes in, it records "Don't ask me again" in the settings store. From construction until the
 * window goes, a timer blinks the heading between white and grey.
 */
#include "shell/ql_oktoscan.h"

#include "shell/heading_bar.h"
#include "shell/settings_store.h"

#include <QTimer>

namespace {
using Choice = Tfrm_oktoscan::Choice;

const QColor headingWhite(Qt::white);
const QColor headingGrey(78, 78, 78);

Question okToScanQuestion()
{
    // "Don't ask me again" rejects like No, so exec() cannot tell the two apart and only choice()
    // can; closing the window leaves the closed answer, No.
    return {
        .name = "frm_oktoscan",
        .flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
        .heading = "WARNING, could not find any documents",
        .message = "\nI was unable to find any local or remote posts!\n\n"
                   "Do you want to download posts from your server now?",
        .messageHeight = 96,
        .dontAsk = QuestionButton{"&Don't ask me again", "btn_dontask", int(Choice::DontAskAgain),
                                  QDialog::Rejected},
        .buttons = {{"&No", "btn_no", int(Choice::No), QDialog::Rejected},
                    {"&Yes", "btn_yes", int(Choice::Yes), QDialog::Accepted}},
        .defaultAnswer = int(Choice::Yes),
        .closedAnswer = int(Choice::No),
    };
}
} // namespace

Tfrm_oktoscan::Tfrm_oktoscan(QWidget* parent)
    : QuestionWindow(okToScanQuestion(), parent)
    , m_blinkTimer(new QTimer(this))
{
    // Runs when the button is clicked, before the dialog closes. Exactly "no" is the one text the
    // askscan rule reads as off, so the question stays off until that setting changes.
    connect(this, &QuestionDialog::answered, this, [](int answer) {
        if (answer == int(Choice::DontAskAgain))
            writeSetting(flagName(Flag::AskScan), "no");
    });

    m_blinkTimer->setObjectName("blinktimer");
    m_blinkTimer->setInterval(350);
    connect(m_blinkTimer, &QTimer::timeout, this, &Tfrm_oktoscan::blink);
    // The timer is a child of the window, so it starts blinking before the window shows and stops
    // when the window is destroyed.
    m_blinkTimer->start();
}

void Tfrm_oktoscan::blink()
{
    // Any colour but white, such as the heading's first one, turns white on the first tick; after
    // that the two colours alternate at each 350 ms tick.
    heading()->setTextColor(heading()->textColor() == headingWhite ? headingGrey : headingWhite);
}
