/*
 * Maps the program's toolkit-neutral prompt requests onto modal Qt dialogs parented to the active
 * window. Small switches turn the icon and button choices into Qt values, and turn the clicked
 * standard button back into an Answer. The input and colour dialogs turn a cancel into nullopt,
 * and the file dialogs pass back the empty string Qt returns.
 */
#include "platform/qt_prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// None, and any value the switch does not list, falls through to NoIcon.
QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok shares the fallback with unlisted values, giving a single Ok button.
QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any button that Answer does not name, the no-button value included, maps to Closed.
Answer fromQtButton(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Closed;
    }
}
} // namespace

Answer QtPrompter::message(const MessageRequest& request)
{
    // An empty caption falls back to the application's display name.
    const QString caption =
        request.caption.isEmpty() ? QApplication::applicationDisplayName() : request.caption;
    QMessageBox box(toQtIcon(request.icon), caption, request.text, toQtButtons(request.buttons),
                    QApplication::activeWindow());
    // Texts carry fault messages and names sent by servers: never drawn as markup.
    box.setTextFormat(Qt::PlainText);
    // A Yes/No box has no Escape button of its own: closing it must not count as an answer.
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // When no button was clicked, the answer is Closed rather than any of the box's buttons.
    return clicked ? fromQtButton(box.standardButton(clicked)) : Answer::Closed;
}

std::optional<QString> QtPrompter::input(const InputRequest& request)
{
    bool ok = false;
    // ok is false on cancel, which is the only way to tell a cancel apart from an accepted empty
    // text.
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), request.caption, request.label,
        request.masked ? QLineEdit::Password : QLineEdit::Normal, request.initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtPrompter::saveFileName(const FileRequest& request)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.caption,
                                        request.folder, request.filter);
}

QString QtPrompter::openFileName(const FileRequest& request)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.caption,
                                        request.folder, request.filter);
}

std::optional<QColor> QtPrompter::color(const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    // QColorDialog returns an invalid colour when cancelled, and that becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
