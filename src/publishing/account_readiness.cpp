/*
 * Checks the active account in a fixed order (account, user name, password, port) and stops at the
 * first gap it finds. A gap other than the password plays the error sound, shows an error box,
 * opens the Account manager and returns false. reportMissing is the sound-and-box step that both
 * paths share.
 */
#include "publishing/account_readiness.h"

#include "core/account_details.h"
#include "platform/prompter.h"

namespace {
void reportMissing(MainCommands& commands, const QString& text)
{
    commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
    prompter().message(MessageIcon::Error, text);
}

bool sendToAccountManager(MainCommands& commands, const QString& text)
{
    reportMissing(commands, text);
    commands.accountManager();
    return false;
}
} // namespace

bool checkAccountReadiness(const QString& activeAccount, AccountDetails& details,
                           MainCommands& commands)
{
    if (activeAccount.isEmpty())
        return sendToAccountManager(
            commands, QStringLiteral("You have to select a server first before you can publish"));
    if (details.username.isEmpty())
        return sendToAccountManager(
            commands,
            QStringLiteral("No username found, please correct the settings for this account."));
    if (details.password.isEmpty()) {
        reportMissing(
            commands,
            QStringLiteral("No password found, please correct the settings for this account."));
        const std::optional<QString> answer =
            prompter().input({QStringLiteral("Please enter password"), QString(), QString(), true});
        // Cancelling the prompt gives an empty password, and the account still counts as ready.
        details.password = answer.value_or(QString());
        return true;
    }
    if (details.port.isEmpty())
        return sendToAccountManager(
            commands,
            QStringLiteral("No portnumber found, please correct the settings for this account."));
    return true;
}
