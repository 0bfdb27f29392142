/*
 * Opens the retrieve-posts dialog only when the offline confirmation and the account readiness
 * check both pass.
 */
#include "documents/retrieve_posts_command.h"

#include "documents/ql_getposts.h"
#include "shell/main_commands.h"

void openRetrievePostsDialog(MainCommands& commands, Session& session)
{
    if (!commands.confirmoffline() || !commands.accountReady())
        return;
    {
        Tfrm_getposts dialog(commands, session, commands.dialogParent());
        dialog.exec();
    }
    // The dialog's scope has closed, so the dialog is destroyed before the article tree is
    // rescanned.
    commands.scanarticles();
}
