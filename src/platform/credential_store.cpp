/*
 * Holds the process-wide password store in a function-local static, created on first use as the
 * keyring store, and lets a replacement be swapped in.
 */
#include "platform/credential_store.h"

#include "platform/keyring_credential_store.h"

namespace {
std::unique_ptr<CredentialStore>& current()
{
    static std::unique_ptr<CredentialStore> instance =
        std::make_unique<KeyringCredentialStore>(QStringLiteral("quillora"));
    return instance;
}
} // namespace

CredentialStore& credentialStore()
{
    return *current();
}

std::unique_ptr<CredentialStore>
installCredentialStore(std::unique_ptr<CredentialStore> replacement)
{
    // After the swap the previous store is in replacement, so returning it hands ownership to the
    // caller; references taken earlier from credentialStore() refer to that returned object.
    std::swap(current(), replacement);
    return replacement;
}
