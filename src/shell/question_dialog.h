#pragma once

#include <QDialog>
#include <QList>
#include <QSize>
#include <optional>

class DialogFrame;
class HeadingBar;
class QPushButton;
class QTextEdit;

// One button of a question: what it says, the answer it gives and whether
// that answer accepts or rejects the dialog.
struct QuestionButton {
    QString caption;
    const char* name;
    int answer;
    QDialog::DialogCode code;
    QString hint = {};
};

// What a question window shows and how it answers.
struct Question {
    const char* name;
    Qt::WindowFlags flags = {};
    QString heading;
    QString message;
    bool picture = false;
    // A window of a given size; otherwise the window takes its contents' size.
    QSize size = {};
    // Zero leaves the message's width or height to the window.
    int messageWidth = 0;
    int messageHeight = 0;
    // "&Don't ask me again", set apart on the left of the other buttons.
    std::optional<QuestionButton> dontAsk = {};
    QList<QuestionButton> buttons;
    int defaultAnswer;
    // The answer when the window is closed without a button.
    int closedAnswer;
};

// The program's own questions: heading, centred message and a row of answer
// buttons, laid out from a Question.
class QuestionDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuestionDialog(const Question& question, QWidget* parent = nullptr);

    int answer() const { return m_answer; }
    HeadingBar* heading() const { return m_heading; }

signals:
    // A button was clicked; sent before the dialog closes.
    void answered(int answer);

private:
    void fitInto(const QSize& size, const DialogFrame& frame, QTextEdit* message);
    QWidget* buildButtons(const Question& question);
    QPushButton* makeButton(const QuestionButton& button, QWidget* row);
    void finish(int answer, DialogCode code);

    HeadingBar* m_heading = nullptr;
    int m_answer;
};

// The base of each question window: the answers as the window's own Choice,
// and ask(), which shows the window modally and returns the answer.
template <typename Window, typename ChoiceType> class QuestionWindow : public QuestionDialog {
public:
    using Choice = ChoiceType;
    using QuestionDialog::QuestionDialog;

    // The button that closed the window; the table's closed answer when it
    // was closed otherwise.
    Choice choice() const { return Choice(answer()); }

    static Choice ask(QWidget* parent)
    {
        Window window(parent);
        window.exec();
        return window.choice();
    }
};
