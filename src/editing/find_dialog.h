#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The editor's own find dialog; it stays open for repeated searches.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(const QString& text, QWidget* parent = nullptr);

    QString text() const;

signals:
    void findNext(const QString& text, bool matchCase);

private:
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
};
