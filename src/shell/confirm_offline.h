#pragma once

class QWidget;

// Whether a command may go on with its network work. Without a detected
// connection the user is asked, unless that question was switched off;
// "Don't ask me again" switches it off for good.
bool confirmoffline(bool online, QWidget* parent);
