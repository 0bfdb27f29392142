#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class SpellPass;

// The correction dialog: offers the misspelt words of a pass one by one,
// each in its sentence with the dictionary's suggestions. It accepts when
// the last word is answered; Cancel rejects, and the caller then leaves the
// document as it was.
class SpellDialog : public QDialog {
    Q_OBJECT
public:
    SpellDialog(SpellPass& pass, QWidget* parent = nullptr);

private:
    QPushButton* addButton(const char* name, const QString& caption);
    void buildLayout();
    void showWord();
    void answered();
    void addWord();

    SpellPass& m_pass;
    QTextEdit* m_sentence;
    QLineEdit* m_changeTo;
    QListWidget* m_suggestions;
    QWidget* m_buttons;
};
