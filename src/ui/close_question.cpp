#include "ui/close_question.h"

#include "platform/prompter.h"
#include "shell/main_commands.h"

bool confirmClose(bool modified, MainCommands& commands)
{
    if (!modified)
        return true;
    switch (prompter().message(MessageIcon::Warning,
                               "Do you want to save the entry you are currently editting?",
                               MessageButtons::YesNoCancel)) {
    case Answer::Yes:
        commands.savedocument();
        return true;
    case Answer::No:
        return true;
    default:
        return false;
    }
}
