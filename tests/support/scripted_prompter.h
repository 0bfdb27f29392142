#pragma once

#include "platform/prompter.h"

#include <QList>
#include <QStringList>
#include <variant>

// A prompter that answers from a queue the test fills beforehand. A question
// nobody queued, or one whose text differs from the queued one, is recorded
// as a problem; so is an answer still queued at the end. Install it with
// ScriptedPrompter::install() and call verify() (QVERIFY2-friendly) at the end
// of the test, or use the QUILLORA_VERIFY_PROMPTER macro.
class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        QString kind; // "message", "input", "save", "open", "color"
        MessageRequest message;
        InputRequest input;
        FileRequest file;
        QColor initialColor; // the colour a colour dialog started from
    };

    // Installs a fresh scripted prompter and returns it; it stays owned by the
    // prompter registry until the next install.
    static ScriptedPrompter& install();

    // Expect a message box; an empty text accepts any text.
    void expectMessage(const QString& text, Answer answer);
    // Expect an input box; nullopt answers Cancel.
    void expectInput(const QString& label, std::optional<QString> answer);
    void expectSaveFile(QString answer);
    void expectOpenFile(QString answer);
    void expectColor(std::optional<QColor> answer);

    using Prompter::message;
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QString saveFileName(const FileRequest& request) override;
    QString openFileName(const FileRequest& request) override;
    std::optional<QColor> color(const QColor& initial) override;

    // Every question asked so far, in order.
    const QList<Asked>& asked() const { return m_asked; }
    // Empty when every question was expected and every answer used.
    QStringList problems() const;
    // Drops whatever is queued and recorded (between data rows).
    void reset();

private:
    struct Expected {
        QString kind;
        QString text;
        std::variant<Answer, std::optional<QString>, std::optional<QColor>> answer;
    };
    const Expected* take(const QString& kind, const QString& text);

    QList<Expected> m_queue;
    Expected m_current;
    QList<Asked> m_asked;
    QStringList m_problems;
};

#define QUILLORA_VERIFY_PROMPTER(p)                                                                \
    do {                                                                                           \
        const QStringList problems_ = (p).problems();                                              \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join('\n')));                           \
    } while (false)
