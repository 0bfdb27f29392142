// The about box (Tfrm_about).
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The program's name and version, who makes it and where to read more.
class Tfrm_about : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_about(QWidget* parent);

    QTextEdit* lines() const { return m_lines; }
    QPushButton* closeButton() const { return m_close; }

private:
    QTextEdit* m_lines;
    QPushButton* m_close;
};
