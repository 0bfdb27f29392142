/*
 * Runs the crosspost dialog for the editor's entry once confirmoffline agrees. An empty body ends
 * with the error sound and a warning. After the dialog the remote list is refreshed, and a new
 * document starts unless the outcome lists a blog without the entry.
 */
#include "publishing/crosspost_command.h"

#include "platform/prompter.h"
#include "publishing/publish_context.h"
#include "publishing/ql_multiblog.h"

void crosspostCommand(const PublishContext& context)
{
    MainCommands& commands = context.commands;
    if (!commands.confirmoffline())
        return;
    Tfrm_multiblog dialog(commands.dialogParent());
    dialog.setEntry({context.document.bodyContent(), context.document.titleText()});
    // The emptiness check reads the dialog's copy of the entry, as set just above, not the
    // document itself.
    if (dialog.entry().text.isEmpty()) {
        commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("Nothing to post, please create a entry first"));
        return;
    }
    dialog.exec();
    commands.refreshremote();
    const std::optional<CrosspostOutcome>& outcome = dialog.outcome();
    // A missing outcome is treated like a full success and also starts a new document.
    if (!outcome || outcome->allTook())
        commands.newdocument();
}
