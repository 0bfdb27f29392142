#pragma once

#include <QDialog>

class QLineEdit;

// The editor's own dialog for the address of a link.
class HyperlinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit HyperlinkDialog(QWidget* parent = nullptr);

    void setAddress(const QString& address);
    QString address() const;

private:
    QLineEdit* m_address;
};
