#include "shell/ql_oktoscan.h"

#include "shell/centred_message.h"
#include "shell/heading_bar.h"
#include "shell/settings_store.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor headingWhite(Qt::white);
const QColor headingGrey(78, 78, 78);

QTextEdit* makeMessage(QWidget* parent)
{
    QTextEdit* message =
        makeCentredMessage("\nI was unable to find any local or remote posts!\n\n"
                           "Do you want to download posts from your server now?",
                           parent);
    message->setFixedHeight(96);
    return message;
}
} // namespace

Tfrm_oktoscan::Tfrm_oktoscan(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_heading(new HeadingBar("WARNING, could not find any documents", this))
    , m_blinkTimer(new QTimer(this))
{
    setObjectName("frm_oktoscan");
    setWindowTitle("  ");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(makeMessage(this));
    layout->addWidget(buildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_blinkTimer->setObjectName("blinktimer");
    m_blinkTimer->setInterval(350);
    connect(m_blinkTimer, &QTimer::timeout, this, &Tfrm_oktoscan::blink);
    m_blinkTimer->start();
}

QWidget* Tfrm_oktoscan::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* dontAsk = new QPushButton("&Don't ask me again", buttons);
    dontAsk->setObjectName("btn_dontask");
    auto* no = new QPushButton("&No", buttons);
    no->setObjectName("btn_no");
    auto* yes = new QPushButton("&Yes", buttons);
    yes->setObjectName("btn_yes");
    yes->setDefault(true);
    yes->setFocus();
    layout->addWidget(dontAsk);
    layout->addStretch();
    layout->addWidget(no);
    layout->addWidget(yes);
    connect(dontAsk, &QPushButton::clicked, this, [this] {
        writeSetting(flagName(Flag::AskScan), "no");
        finish(Choice::DontAskAgain);
    });
    connect(no, &QPushButton::clicked, this, [this] { finish(Choice::No); });
    connect(yes, &QPushButton::clicked, this, [this] { finish(Choice::Yes); });
    return buttons;
}

void Tfrm_oktoscan::blink()
{
    m_heading->setTextColor(m_heading->textColor() == headingWhite ? headingGrey : headingWhite);
}

void Tfrm_oktoscan::finish(Choice choice)
{
    m_choice = choice;
    done(choice == Choice::Yes ? QDialog::Accepted : QDialog::Rejected);
}

Tfrm_oktoscan::Choice Tfrm_oktoscan::ask(QWidget* parent)
{
    Tfrm_oktoscan question(parent);
    question.exec();
    return question.choice();
}
