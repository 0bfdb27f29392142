/*
 * Hands a failure's message to the prompter as an error box with an OK button.
 */
#include "documents/command_errors.h"

#include "platform/general_error.h"
#include "platform/prompter.h"

void reportCommandError(const GeneralError& error)
{
    prompter().message(MessageIcon::Error, error.message(), MessageButtons::Ok);
}
