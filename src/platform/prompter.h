#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

// Every message box, input box and file dialog of the program goes through the
// prompter, so that tests can answer them.
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Closed is the box dismissed by its frame or Escape without a button.
enum class Answer { Ok, Cancel, Yes, No, Closed };

struct MessageRequest {
    MessageIcon icon = MessageIcon::Information;
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
};

struct InputRequest {
    QString caption;
    QString label;
    QString initial;
    bool masked = false;
};

struct FileRequest {
    QString caption;
    QString folder;
    QString filter;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // Empty when the user cancels.
    virtual QString saveFileName(const FileRequest& request) = 0;
    virtual QString openFileName(const FileRequest& request) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;

    Answer message(MessageIcon icon, const QString& text,
                   MessageButtons buttons = MessageButtons::Ok, const QString& caption = QString())
    {
        return message(MessageRequest{icon, caption, text, buttons});
    }
};

// The prompter in use; the Qt dialogs unless one was installed.
Prompter& prompter();
// Installs a replacement and returns the previous one (tests).
std::unique_ptr<Prompter> installPrompter(std::unique_ptr<Prompter> replacement);
