#pragma once

#include <QAbstractSpinBox>

// A number field with up and down arrows that still takes any text typed into
// it, so that a wrong port can be caught and reported when the user leaves
// the field instead of being silently refused while typing.
class PortField : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit PortField(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Whether the text converts to a whole number.
    bool holdsNumber() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // Keyboard focus moved to another control.
    void left();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
};
