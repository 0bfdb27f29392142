// Linked into every test executable: until a test installs a prompter of its
// own, any message box, input box or file dialog ends the test at once with
// its text, instead of waiting for a click that never comes.
#include "platform/prompter.h"

#include <QtGlobal>

namespace {

class RefusingPrompter : public Prompter {
public:
    using Prompter::message;
    Answer message(const MessageRequest& request) override { refuse("message box", request.text); }
    std::optional<QString> input(const InputRequest& request) override
    {
        refuse("input box", request.label);
    }
    QString saveFileName(const FileRequest& request) override
    {
        refuse("save dialog", request.caption);
    }
    QString openFileName(const FileRequest& request) override
    {
        refuse("open dialog", request.caption);
    }
    std::optional<QColor> color(const QColor& initial) override
    {
        refuse("colour dialog", initial.name());
    }

private:
    [[noreturn]] static void refuse(const char* kind, const QString& text)
    {
        qFatal("Unexpected %s nobody answers: \"%s\"", kind, qPrintable(text));
    }
};

const bool installed = [] {
    installPrompter(std::make_unique<RefusingPrompter>());
    return true;
}();

} // namespace
