#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Acts on the modal dialog that is about to run: once it is shown, `act` gets
// it (tests use it to press its buttons).
inline void whenModal(std::function<void(QDialog&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Presses the named button of the next modal dialog; no name closes it by
// its close box.
inline void clickInModal(const QString& buttonName)
{
    whenModal([buttonName](QDialog& dialog) {
        if (buttonName.isEmpty())
            dialog.reject();
        else
            dialog.findChild<QPushButton*>(buttonName)->click();
    });
}
