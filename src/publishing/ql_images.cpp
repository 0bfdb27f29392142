/*
 * Builds and runs the question asked when the entry holds images. By default it offers three
 * answers; when the blog stores pictures itself, a fourth is added and made the default. Each
 * button carries a Choice value, which ask returns once the modal window closes.
 */
#include "publishing/ql_images.h"

#include <QPushButton>

namespace {
using Choice = Tfrm_images::Choice;

const QString blogMessage = "\n"
                            "One or more images where found in this document.\n"
                            "\n"
                            "This blog can store the images itself: choose Upload to blog\n"
                            "and they go there once you have picked the blog.\n"
                            "\n"
                            "You can also upload them to a different server with Upload\n"
                            "images, click on Publish as is to publish this entry as it\n"
                            "is now, or click on Cancel to not publish.";

Question imagesQuestion(bool blogStoresPictures)
{
    // Each button pairs a label, an object name, a Choice value and a dialog result; only Cancel
    // rejects the dialog.
    Question question = {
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
    // Upload to blog goes first and becomes the default answer, and the other three buttons keep
    // their order.
    if (blogStoresPictures) {
        question.message = blogMessage;
        question.buttons.prepend(
            {"Upload to &blog", "btn_uploadblog", int(Choice::UploadToBlog), QDialog::Accepted});
        question.defaultAnswer = int(Choice::UploadToBlog);
    }
    return question;
}
} // namespace

Tfrm_images::Tfrm_images(const QString& useFtp, bool blogStoresPictures, QWidget* parent)
    : QuestionWindow(imagesQuestion(blogStoresPictures), parent)
{
    setWindowTitle(QStringLiteral("Warning"));
    // The FTP button is greyed out only when useFtp is exactly "NO" in upper case; "no" or any
    // other text leaves it enabled.
    findChild<QPushButton*>("btn_upload")->setEnabled(useFtp != QLatin1String("NO"));
}

Tfrm_images::Choice Tfrm_images::ask(const QString& useFtp, bool blogStoresPictures,
                                     QWidget* parent)
{
    // Runs the window modally, then returns the Choice its answer maps to through the question
    // built above.
    Tfrm_images window(useFtp, blogStoresPictures, parent);
    window.exec();
    return window.choice();
}
