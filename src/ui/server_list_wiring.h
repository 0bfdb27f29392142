#pragma once

class MainMenu;
class QTimer;
class QWidget;
class Session;

// Tools › "Check for new server list" arms the server-list timer; when the
// timer fires, the Update Server list dialog opens modally on `parent` with
// the session's server-list location and is discarded when it closes.
void connectServerListUpdate(MainMenu& menu, QTimer* updatetimer, const Session& session,
                             QWidget* parent);
