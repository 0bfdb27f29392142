/*
 * Connects the two publish-menu actions, which are found by object name. The toolbar is the
 * connections' context, so they end with it.
 */
#include "ui/crosspost_wiring.h"

#include "accounts/ql_preset.h"
#include "publishing/crosspost_command.h"
#include "publishing/publish_context.h"
#include "ui/main_toolbar.h"

#include <QAction>
#include <QMenu>

void connectCrosspostCommands(MainToolbar& toolbar, MainCommands& commands, Session& session,
                              EditorDocument& document)
{
    QMenu* publishMenu = toolbar.publishMenu();
    // The lambda captures commands, session and document by reference, so they must outlive the
    // toolbar. Each click builds a fresh context from their current state.
    QObject::connect(publishMenu->findChild<QAction*>("usepresetblogs"), &QAction::triggered,
                     &toolbar, [&commands, &session, &document] {
                         crosspostCommand({commands, session, document});
                     });
    QObject::connect(publishMenu->findChild<QAction*>("createnewpresets"), &QAction::triggered,
                     &toolbar, [&commands] { showPresetDialog(commands.dialogParent()); });
}
