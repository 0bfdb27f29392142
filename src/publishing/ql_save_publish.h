// The "Save document" question: publish or save locally (Tfrm_save_publish).
#pragma once

#include "shell/question_dialog.h"

enum class SavePublishChoice { SaveToServer, SaveLocally, Cancel };

// The "Save document" confirmation: publish the entry, save it locally, or
// go back to the editor (also what closing the window does).
class Tfrm_save_publish : public QuestionWindow<Tfrm_save_publish, SavePublishChoice> {
    Q_OBJECT
public:
    explicit Tfrm_save_publish(QWidget* parent = nullptr);
};
