#include "platform/credential_store.h"

#include "platform/session_credential_store.h"

namespace {
std::unique_ptr<CredentialStore>& current()
{
    static std::unique_ptr<CredentialStore> instance = std::make_unique<SessionCredentialStore>();
    return instance;
}
} // namespace

CredentialStore& credentialStore()
{
    return *current();
}

std::unique_ptr<CredentialStore> installCredentialStore(std::unique_ptr<CredentialStore> replacement)
{
    std::swap(current(), replacement);
    return replacement;
}
