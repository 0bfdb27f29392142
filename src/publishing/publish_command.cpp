#include "publishing/publish_command.h"

#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "publishing/image_step.h"
#include "publishing/publish_host.h"
#include "publishing/ql_save_publish.h"
#include "publishing/title_line.h"

#include <QFileInfo>

namespace {
void writeTitleToTreeRecord(PublishHost& host)
{
    const DocumentState& state = host.documentState();
    if (state.currentDocument.isEmpty())
        return;
    if (!state.treeRecord.isEmpty()) {
        const QString record = documentFolder(host.accountDetails().folderName)
                               + QFileInfo(state.treeRecord).completeBaseName()
                               + QStringLiteral(".ttl");
        updateRecordTitle(record, host.titleText());
    }
    host.commands().scanarticles();
}

void showPublishDialog(PublishHost& host, PublishMode mode)
{
    Tfrm_publish dialog(host, mode, host.commands().dialogParent());
    dialog.setEntryText(host.bodyContent());
    const AccountDetails& account = host.accountDetails();
    if (account.titleSupport) {
        const TitledEntry titled = withTitleLine(dialog.entryText(), host.titleText(),
                                                 account.titleStart, account.titleEnd);
        dialog.setEntryText(titled.entry);
        host.setTitleText(titled.title);
    }
    dialog.exec();
}
} // namespace

void publish(PublishHost& host, PublishMode mode)
{
    MainCommands& commands = host.commands();
    try {
        if (!commands.confirmoffline() || !commands.accountReady() || !offerImageUpload(host))
            return;
        writeTitleToTreeRecord(host);
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    showPublishDialog(host, mode);
    commands.scanarticles();
    commands.refreshremote();
    commands.newdocument();
}

void saveDocumentCommand(PublishHost& host)
{
    MainCommands& commands = host.commands();
    switch (Tfrm_save_publish::ask(commands.dialogParent())) {
    case Tfrm_save_publish::Choice::SaveToServer:
        publish(host, PublishMode::SingleEntry);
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
