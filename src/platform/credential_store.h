#pragma once

#include <QString>
#include <memory>
#include <optional>

// Protected storage for passwords (account, FTP and proxy). Keys are
// "<section>/<key>" for catalogue entries and "p_password" for the proxy.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // nullopt when nothing is stored under the key.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the secret could not be stored; the keyring store then still
    // keeps it in memory for this run.
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
};

// The desktop keyring, service "quillora", unless a replacement was installed.
// Without a usable keyring it keeps passwords for the run only and its first
// failed save tells the user so through the prompter: tests that save
// passwords without a keyring expect that message or install a
// SessionCredentialStore.
CredentialStore& credentialStore();
// Installs a replacement and returns the previous one (tests).
std::unique_ptr<CredentialStore> installCredentialStore(std::unique_ptr<CredentialStore> replacement);
