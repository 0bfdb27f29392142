/*
 * Reads and keeps the proxy password, preferring the credential store and falling back to a
 * clear-text settings value.
 */
#include "shell/proxy_password.h"

#include "platform/credential_store.h"
#include "shell/settings_store.h"

namespace {
const QString passwordName = QStringLiteral("p_password");
} // namespace

QString readProxyPassword()
{
    if (const auto kept = credentialStore().read(passwordName))
        return *kept;
    return readSetting(passwordName);
}

void saveProxyPassword(const QString& password)
{
    if (password.isEmpty()) {
        // Both copies are removed, so a later read finds nothing in either store.
        credentialStore().remove(passwordName);
        removeSetting(passwordName);
        return;
    }
    const bool stored = credentialStore().write(passwordName, password);
    // When the credential store write fails, a settings value equal to the new password stays as
    // the only copy; a different value is removed.
    if (stored || readSetting(passwordName) != password)
        removeSetting(passwordName);
}
