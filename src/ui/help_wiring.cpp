/*
 * Connects the Help menu and the start-up's welcome request to the program's help windows. The
 * welcome and About windows are local modal dialogs that are gone once exec returns.
 */
#include "ui/help_wiring.h"

#include "integration/program_help.h"
#include "integration/ql_about.h"
#include "integration/ql_tooltip.h"
#include "ui/main_menu.h"
#include "ui/startup_sequence.h"

#include <QAction>
#include <QWidget>

namespace {
void showWelcome(Tfrm_tooltip::Form form, QWidget* window)
{
    Tfrm_tooltip welcome(form, window);
    welcome.exec();
}
} // namespace

void connectHelpCommands(MainMenu& menu, StartupSequence& startup, QWidget* window)
{
    // The help object is parented to the window, so it lives as long as the window.
    auto* help = new ProgramHelp(window);
    QObject::connect(menu.action("help2"), &QAction::triggered, help, &ProgramHelp::openFullManual);
    QObject::connect(menu.action("whatisablog1"), &QAction::triggered, window, [&startup, window] {
        // The phase is cleared before the short form is shown, so a later welcomeDue also picks
        // the short form unless the phase is set again.
        startup.setStartupPhase(false);
        showWelcome(Tfrm_tooltip::Form::Short, window);
    });
    QObject::connect(menu.action("about1"), &QAction::triggered, window, [window] {
        Tfrm_about about(window);
        about.exec();
    });
    // The start-up phase, set for the welcome step, selects the first-run form.
    QObject::connect(&startup, &StartupSequence::welcomeDue, window, [&startup, window] {
        // The phase is read when the signal arrives. True selects the first-run form, and false
        // selects the short one.
        showWelcome(startup.startupPhase() ? Tfrm_tooltip::Form::FirstRun
                                           : Tfrm_tooltip::Form::Short,
                    window);
    });
}
