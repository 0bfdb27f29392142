#include "accounts/port_field.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
constexpr int HighestPort = 65535;
}

PortField::PortField(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

void PortField::setText(const QString& text)
{
    lineEdit()->setText(text);
}

bool PortField::holdsNumber() const
{
    bool number = false;
    text().toInt(&number);
    return number;
}

void PortField::stepBy(int steps)
{
    // Arrows on a field that holds no number count from zero.
    const int current = text().toInt();
    setText(QString::number(std::clamp(current + steps, 0, HighestPort)));
    selectAll();
}

QValidator::State PortField::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled PortField::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void PortField::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Another window or a pop-up taking over is not the user leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}
