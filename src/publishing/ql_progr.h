// The retrieval progress window (Tql_progress).
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The retrieval progress window: a log of time-stamped lines and a status
// line, shown without being modal while posts are fetched. "&Close" closes
// it; the work that opened it goes on without it.
class Tql_progress : public QDialog {
    Q_OBJECT
public:
    explicit Tql_progress(QWidget* parent = nullptr);

    // Adds a line to the log: the current time in the user's long-time
    // format, followed by the text.
    void log(const QString& text);
    void setStatus(const QString& text);
    // The run stopped: the log names why and the status line says so. The
    // window stays until the user closes it, so the reason can be read.
    void showFailure(const QString& reason);

    QString logText() const;
    QString status() const;

private:
    QPlainTextEdit* memo;
    QLabel* m_status;
};
