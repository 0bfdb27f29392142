// The images warning before publishing (Tfrm_images).
#pragma once

#include "shell/question_dialog.h"

enum class ImagesChoice { UploadImages, UploadToBlog, PublishAsIs, Cancel };

// Warns that the entry shows images the blog server cannot take, and offers
// to upload them elsewhere, to publish the entry as it is, or not to publish
// (also what closing the window does). Uploading is offered only when the
// account's `use_ftp` is not exactly "NO". For a blog that stores pictures
// itself the window says so and offers uploading them there as well.
class Tfrm_images : public QuestionWindow<Tfrm_images, ImagesChoice> {
    Q_OBJECT
public:
    Tfrm_images(const QString& useFtp, bool blogStoresPictures = false, QWidget* parent = nullptr);

    static Choice ask(const QString& useFtp, bool blogStoresPictures, QWidget* parent);
};
