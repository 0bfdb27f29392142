#pragma once

class GeneralError;

// The program's default error box: where a failure ends up that the command
// it ended does not handle itself. Shows the failure's message with the
// error icon and an OK button.
void reportCommandError(const GeneralError& error);
