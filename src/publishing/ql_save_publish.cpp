#include "publishing/ql_save_publish.h"

#include "shell/heading_bar.h"
#include "shell/side_picture.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QTextEdit* makeMessage(QWidget* parent)
{
    auto* message = new QTextEdit(parent);
    message->setObjectName("message");
    message->setReadOnly(true);
    message->setFocusPolicy(Qt::NoFocus);
    message->setFrameShape(QFrame::NoFrame);
    message->setPlainText("\n"
                          "You have choosen to save your document.\n"
                          "\n"
                          "To save it to your Blog server (publish), click on Save to server.\n"
                          "To save it to your harddrive (local), click on Save locally\n"
                          "\n"
                          "To go back to the editor click on Cancel.");
    QTextCursor all(message->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    message->setMinimumWidth(400);
    message->setFixedHeight(130);
    return message;
}

QPushButton* makeButton(const QString& caption, const char* name, const QString& hint,
                        QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}
} // namespace

Tfrm_save_publish::Tfrm_save_publish(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frm_save_publish");
    setWindowTitle("  ");

    auto* right = new QVBoxLayout;
    right->addWidget(new HeadingBar("Confirmation", this));
    right->addWidget(makeMessage(this));
    right->addStretch();

    auto* body = new QHBoxLayout;
    auto* picture = new SidePicture(this);
    picture->setMinimumHeight(0);
    body->addWidget(picture);
    body->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* Tfrm_save_publish::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toServer = makeButton("Save to server", "btn_savetoserver",
                                "Save to server (document will be published)", buttons);
    auto* locally =
        makeButton("Save locally", "btn_savelocally", "Save to local harddrive", buttons);
    auto* cancel = makeButton("&Cancel", "btn_cancel", "Go back to document editor", buttons);
    toServer->setDefault(true);
    layout->addStretch();
    layout->addWidget(toServer);
    layout->addWidget(locally);
    layout->addWidget(cancel);
    connect(toServer, &QPushButton::clicked, this, [this] { finish(Choice::SaveToServer); });
    connect(locally, &QPushButton::clicked, this, [this] { finish(Choice::SaveLocally); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(Choice::Cancel); });
    return buttons;
}

void Tfrm_save_publish::finish(Choice choice)
{
    m_choice = choice;
    done(choice == Choice::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

Tfrm_save_publish::Choice Tfrm_save_publish::ask(QWidget* parent)
{
    Tfrm_save_publish confirmation(parent);
    confirmation.exec();
    return confirmation.choice();
}
