#pragma once

#include "platform/credential_store.h"
#include "platform/session_credential_store.h"

#include <chrono>

// Passwords in the desktop keyring (the Secret Service on Linux), filed under
// one service name. When the keyring cannot be used (no Secret Service on the
// session bus, it refuses, or it does not answer in time) the store stops
// asking it for the rest of the run and keeps passwords in memory only. The
// first password that cannot be saved tells the user so, once.
class KeyringCredentialStore : public CredentialStore {
public:
    // A locked keyring asks the user to unlock it, so the time limit leaves
    // room to type a password; it matches the usual D-Bus call timeout.
    explicit KeyringCredentialStore(QString service,
                                    std::chrono::milliseconds timeLimit = std::chrono::seconds(25));

    std::optional<QString> read(const QString& key) override;
    // True when the keyring holds the secret; false when it is kept for this
    // run only.
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;

    // The one sentence that tells the user passwords are kept for this run only.
    static QString cannotSaveNotice();

private:
    void giveUpKeyring();
    void tellOnceCannotSave();

    QString m_service;
    std::chrono::milliseconds m_timeLimit;
    bool m_keyringUsable = true;
    bool m_told = false;
    SessionCredentialStore m_memory;
};
