#include "documents/retrieve_posts_command.h"

#include "documents/ql_getposts.h"
#include "shell/main_commands.h"

void openRetrievePostsDialog(MainCommands& commands, RetrievalHost& host)
{
    if (!commands.confirmoffline() || !commands.accountReady())
        return;
    {
        Tfrm_getposts dialog(commands, host, commands.dialogParent());
        dialog.exec();
    }
    commands.scanarticles();
}
