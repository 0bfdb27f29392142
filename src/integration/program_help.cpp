/*
 * Opens manual pages in the system browser, installing them again before each opening, and watches
 * the whole application for F1 outside the main window.
 */
#include "integration/program_help.h"

#include "core/file_write_error.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

ProgramHelp::ProgramHelp(QWidget* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    // A filter on the application sees key presses for every widget before the widget does, so F1
    // in any dialog reaches help.
    qApp->installEventFilter(this);
}

void ProgramHelp::openFullManual()
{
    // The choice sticks: later openHelp calls open the full manual too.
    m_helpFile = HelpFile::FullManual;
    open(m_helpFile);
}

void ProgramHelp::openHelp()
{
    open(m_helpFile);
}

void ProgramHelp::open(HelpFile file)
{
    try {
        const QString page = installHelpPages() + helpFileName(file);
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    } catch (const FileWriteError& error) {
        prompter().message(MessageIcon::Error, error.message());
    }
}

bool ProgramHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->keyCombination() != QKeyCombination(Qt::Key_F1))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Presses in the main window pass on to its own menu shortcut; returning true elsewhere keeps
    // the focused widget from also acting on F1.
    if (!widget || widget->window() == m_mainWindow)
        return false;
    openHelp();
    return true;
}
