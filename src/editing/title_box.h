#pragma once

#include <QLineEdit>

// The entry's one-line title. It holds plain text: whatever markup was typed
// or pasted into it is taken out when the box loses the focus.
class TitleBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TitleBox(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
