/*
 * Carries out the publish and save commands. publish first runs the connection and account checks
 * and the image step, then stores the title in the tree record. It then shows the publish dialog
 * and afterwards resets the window. A GeneralError raised before the dialog appears is reported in
 * a message box, and publishing stops.
 */
#include "publishing/publish_command.h"

#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "publishing/image_step.h"
#include "publishing/publish_context.h"
#include "publishing/ql_save_publish.h"
#include "publishing/title_line.h"

#include <QFileInfo>

namespace {
void writeTitleToTreeRecord(const PublishContext& context)
{
    const DocumentState& state = context.session.document;
    // With no current document, there is no record to update and the tree is not rescanned.
    if (state.currentDocument.isEmpty())
        return;
    if (!state.treeRecord.isEmpty()) {
        // The record sits in the account's document folder under the tree record's name with
        // ".ttl". "entry.html" becomes "entry.ttl", and "a.b.html" becomes "a.b.ttl", since only
        // the last suffix is dropped.
        const QString record = documentFolder(context.session.details.folderName) +
                               QFileInfo(state.treeRecord).completeBaseName() +
                               QStringLiteral(".ttl");
        updateRecordTitle(record, context.document.titleText());
    }
    context.commands.scanarticles();
}

void showPublishDialog(const PublishContext& context, PublishMode mode, bool imagesToBlog)
{
    Tfrm_publish dialog(context, mode, context.commands.dialogParent());
    dialog.setUploadImagesToBlog(imagesToBlog);
    dialog.setEntryText(context.document.bodyContent());
    const AccountDetails& account = context.session.details;
    if (account.titleSupport) {
        // The text is read back from the dialog, so the title line is built around what was just
        // put in, and the title it returns replaces the title box's text.
        const TitledEntry titled = withTitleLine(dialog.entryText(), context.document.titleText(),
                                                 account.titleStart, account.titleEnd);
        dialog.setEntryText(titled.entry);
        context.document.setTitleText(titled.title);
    }
    dialog.exec();
}
} // namespace

void publish(const PublishContext& context, PublishMode mode)
{
    MainCommands& commands = context.commands;
    bool imagesToBlog = false;
    // Drafts have no pictures of the editor to send.
    bool* blogChoice = mode == PublishMode::SingleEntry ? &imagesToBlog : nullptr;
    try {
        // The checks short-circuit: a refused offline confirmation skips the account check, and an
        // account that is not ready skips the image step.
        if (!commands.confirmoffline() || !commands.accountReady() ||
            !offerImageUpload(context, blogChoice))
            return;
        writeTitleToTreeRecord(context);
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    showPublishDialog(context, mode, imagesToBlog);
    commands.scanarticles();
    commands.refreshremote();
    commands.newdocument();
}

void saveDocumentCommand(const PublishContext& context)
{
    MainCommands& commands = context.commands;
    switch (Tfrm_save_publish::ask(commands.dialogParent())) {
    case Tfrm_save_publish::Choice::SaveToServer:
        publish(context, PublishMode::SingleEntry);
        commands.scanarticles();
        break;
    case Tfrm_save_publish::Choice::SaveLocally:
        commands.savedocument();
        commands.scanarticles();
        break;
    case Tfrm_save_publish::Choice::Cancel:
        break;
    }
}
