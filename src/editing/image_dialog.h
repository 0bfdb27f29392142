#pragma once

#include <QDialog>

class QLineEdit;

// The editor's own dialog for the source and alternate text of an image.
class ImageDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImageDialog(QWidget* parent = nullptr);

    void setSource(const QString& source);
    QString source() const;
    void setAlternate(const QString& text);
    QString alternate() const;

private:
    void browse();

    QLineEdit* m_source;
    QLineEdit* m_alternate;
};
