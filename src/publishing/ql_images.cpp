#include "publishing/ql_images.h"

#include <QPushButton>

namespace {
using Choice = Tfrm_images::Choice;

Question imagesQuestion()
{
    return {
        .name = "frm_images",
        .heading = "Warning",
        .message = "\n"
                   "One or more images where found in this document.\n"
                   "\n"
                   "It is not possible to publish images to this type of blog, you \n"
                   "can however upload them to another server.\n"
                   "\n"
                   "If you want to upload the  images to a different server then\n"
                   "select upload images, else  click on Publish as is to publish\n"
                   "this entry as it is now, or click on Cancel to not publish.",
        .picture = true,
        .messageWidth = 420,
        .messageHeight = 170,
        .buttons = {{"&Upload images", "btn_upload", int(Choice::UploadImages), QDialog::Accepted},
                    {"&Publish as is", "btn_publishasis", int(Choice::PublishAsIs),
                     QDialog::Accepted},
                    {"&Cancel", "btn_cancel", int(Choice::Cancel), QDialog::Rejected}},
        .defaultAnswer = int(Choice::PublishAsIs),
        .closedAnswer = int(Choice::Cancel),
    };
}
} // namespace

Tfrm_images::Tfrm_images(const QString& useFtp, QWidget* parent)
    : QuestionWindow(imagesQuestion(), parent)
{
    setWindowTitle(QStringLiteral("Warning"));
    findChild<QPushButton*>("btn_upload")->setEnabled(useFtp != QLatin1String("NO"));
}

Tfrm_images::Choice Tfrm_images::ask(const QString& useFtp, QWidget* parent)
{
    Tfrm_images window(useFtp, parent);
    window.exec();
    return window.choice();
}
