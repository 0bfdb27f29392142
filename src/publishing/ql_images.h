// The images warning before publishing (Tfrm_images).
#pragma once

#include "shell/question_dialog.h"

enum class ImagesChoice { UploadImages, PublishAsIs, Cancel };

// Warns that the entry shows images the blog server cannot take, and offers
// to upload them elsewhere, to publish the entry as it is, or not to publish
// (also what closing the window does). Uploading is offered only when the
// account's `use_ftp` is not exactly "NO".
class Tfrm_images : public QuestionWindow<Tfrm_images, ImagesChoice> {
    Q_OBJECT
public:
    Tfrm_images(const QString& useFtp, QWidget* parent = nullptr);

    static Choice ask(const QString& useFtp, QWidget* parent);
};
