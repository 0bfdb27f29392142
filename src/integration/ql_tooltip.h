// The "What is a blog?" window (Tfrm_tooltip).
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A short introduction to blogging. The first run shows it in full with
// "&Continue", which leads on to the account setup; the Help menu shows the
// short form with "&Close".
class Tfrm_tooltip : public QDialog {
    Q_OBJECT
public:
    enum class Form { FirstRun, Short };

    Tfrm_tooltip(Form form, QWidget* parent);

    QPlainTextEdit* introduction() const { return m_introduction; }
    QPushButton* closeButton() const { return m_button; }

private:
    QPlainTextEdit* m_introduction;
    QPushButton* m_button;
};
