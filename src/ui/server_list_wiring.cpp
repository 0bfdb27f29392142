/*
 * Wires the server-list check in two steps: the menu entry only arms the timer, and each timeout
 * of that timer opens the Update Server list dialog modally on `parent` with the session's
 * server-list path.
 */
#include "ui/server_list_wiring.h"

#include "accounts/ql_updateserverlist.h"
#include "shell/session.h"
#include "ui/main_menu.h"
#include "ui/main_timers.h"

#include <QAction>
#include <QTimer>

void connectServerListUpdate(MainMenu& menu, QTimer* updatetimer, const Session& session,
                             QWidget* parent)
{
    QObject::connect(menu.action("checkfornewserverlist1"), &QAction::triggered, updatetimer,
                     [updatetimer] { MainTimers::arm(updatetimer); });
    // The lambda holds `session` by reference, so the session must outlive this connection; using
    // `parent` as context drops the connection when `parent` is destroyed.
    QObject::connect(updatetimer, &QTimer::timeout, parent, [&session, parent] {
        Tfrm_updateserverlist dialog(session.config.serverListPath, parent);
        dialog.exec();
    });
}
