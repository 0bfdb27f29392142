#include "shell/ql_noconnection.h"

#include "shell/centred_message.h"
#include "shell/heading_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QTextEdit* makeMessage(QWidget* parent)
{
    QTextEdit* message = makeCentredMessage("\nI cannot find a internet connection\n\n"
                                            "Do you want to perform the requested action anyway?",
                                            parent);
    message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return message;
}
} // namespace

Tfrm_noconnection::Tfrm_noconnection(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName("frm_noconnection");
    setWindowTitle("  ");
    setFixedSize(313, 167);

    // The window is small and of fixed size: narrow margins, and a heading
    // that gives up its larger letters when the user's font is too wide.
    const int margin = 6;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(4);
    auto* heading = new HeadingBar("Warning!, No internet connection found", this);
    heading->fitTextWithin(width() - 2 * margin);
    layout->addWidget(heading);
    layout->addWidget(makeMessage(this), 1);
    layout->addWidget(buildButtons());
}

QWidget* Tfrm_noconnection::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* dontAsk = new QPushButton("&Don't ask me again", buttons);
    dontAsk->setObjectName("btn_dontask");
    dontAsk->setToolTip("Don't ask me again and assume that the standard answer to this "
                        "question is always yes.");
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
    connect(dontAsk, &QPushButton::clicked, this, [this] { finish(Choice::DontAskAgain); });
    connect(no, &QPushButton::clicked, this, [this] { finish(Choice::No); });
    connect(yes, &QPushButton::clicked, this, [this] { finish(Choice::Yes); });
    return buttons;
}

void Tfrm_noconnection::finish(Choice choice)
{
    m_choice = choice;
    done(choice == Choice::No ? QDialog::Rejected : QDialog::Accepted);
}

Tfrm_noconnection::Choice Tfrm_noconnection::ask(QWidget* parent)
{
    Tfrm_noconnection question(parent);
    question.exec();
    return question.choice();
}
