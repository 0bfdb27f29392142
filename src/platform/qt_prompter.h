#pragma once

#include "platform/prompter.h"

// The real prompter: Qt's message boxes, input dialogs and file dialogs,
// parented to the active window.
class QtPrompter : public Prompter {
public:
    using Prompter::message;
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QString saveFileName(const FileRequest& request) override;
    QString openFileName(const FileRequest& request) override;
    std::optional<QColor> color(const QColor& initial) override;
};
