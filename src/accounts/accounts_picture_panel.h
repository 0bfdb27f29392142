#pragma once

#include <QWidget>

class QPushButton;

// The left side of the Account manager: the product picture with the
// "&Cancel" button below it.
class AccountsPicturePanel : public QWidget {
    Q_OBJECT
public:
    explicit AccountsPicturePanel(QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
};
