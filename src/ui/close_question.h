#pragma once

class MainCommands;

// Asks about an unsaved entry before the main window closes. True when the
// window may close: nothing was modified, or the user answered Yes (the entry
// is then saved, and the window closes whatever the save did) or No.
bool confirmClose(bool modified, MainCommands& commands);
