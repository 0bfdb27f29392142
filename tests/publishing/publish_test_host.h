#pragma once

#include "publishing/account_readiness.h"
#include "publishing/publish_context.h"
#include "support/recording_commands.h"
#include "support/recording_document.h"

// The main window's side of publishing for tests: the window's commands are
// written down in order, the session holds a sandbox account and the
// editor's entry is a text in memory. The readiness check is the real one.
struct PublishTestHost {
    RecordingCommands commands;
    Session session;
    RecordingDocument document;

    PublishTestHost()
    {
        session.accountName = QStringLiteral("Sandbox");
        AccountDetails& details = session.details;
        details.address = QStringLiteral("127.0.0.1");
        details.path = QStringLiteral("/RPC2");
        details.port = QStringLiteral("1");
        details.username = QStringLiteral("demo");
        details.password = QStringLiteral("demo");
        details.folderName = accountFolderName(session.accountName);
        document.dirty = true;
        commands.caption = QStringLiteral("Editing : x");
        commands.editPostControls = true;
        commands.onAccountReady = [this] {
            return checkAccountReadiness(session.accountName, session.details, commands);
        };
    }

    PublishContext context() { return {commands, session, document}; }
};
