#pragma once

#include <QString>
#include <memory>
#include <optional>

// Protected storage for passwords (account, FTP and proxy). Keys are
// "<section>/<key>" for catalogue entries and "p_password" for the proxy.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // nullopt when nothing is stored under the key, or when the store could
    // not be asked (lastFailure() then says why).
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the secret could not be stored; the keyring store then still
    // keeps it in memory for this run.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // False when a secret stored under the key could not be removed.
    virtual bool remove(const QString& key) = 0;
    // Why the latest call failed, for the user; empty when it succeeded. A
    // store that keeps passwords in memory for the whole run (no keyring on
    // the system) reports no failure: a write it keeps there returns false all
    // the same.
    virtual QString lastFailure() const = 0;
};

// The desktop keyring, service "quillora", unless a replacement was installed.
// Without a keyring it keeps passwords for the run only and its first save
// tells the user so through the prompter, as does every save the keyring
// refuses: tests that save passwords without a keyring expect that message or
// install a SessionCredentialStore.
CredentialStore& credentialStore();
// Installs a replacement and returns the previous one (tests).
std::unique_ptr<CredentialStore>
installCredentialStore(std::unique_ptr<CredentialStore> replacement);
