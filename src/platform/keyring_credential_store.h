#pragma once

#include "platform/credential_store.h"
#include "platform/session_credential_store.h"

#include <chrono>

struct KeyringJobOutcome;

// Passwords in the desktop keyring (the Secret Service on Linux), filed under
// one service name. A call the keyring refuses or does not answer in time
// fails on its own: a password it did not take is kept in memory for this
// run and the user is told why, and the next call asks the keyring again.
// Only a keyring that is absent (no keyring service on the session bus) makes
// the store keep every password in memory for the rest of the run; the user
// is told that once.
class KeyringCredentialStore : public CredentialStore {
public:
    // A locked keyring asks the user to unlock it, so the time limit leaves
    // room to type a password; it matches the usual D-Bus call timeout.
    explicit KeyringCredentialStore(QString service,
                                    std::chrono::milliseconds timeLimit = std::chrono::seconds(25));

    // A password kept in memory because the keyring did not take it is newer
    // than the keyring's and is read first.
    std::optional<QString> read(const QString& key) override;
    // True when the keyring holds the secret; false when it is kept for this
    // run only.
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;
    QString lastFailure() const override { return m_lastFailure; }

    // The one sentence that tells the user passwords are kept for this run only.
    static QString cannotSaveNotice();
    // Tells the user one password is kept for this run only, and why.
    static QString notSavedNotice(const QString& reason);

private:
    void confirmNothingStored();
    void noteFailure(const KeyringJobOutcome& outcome);
    void tellNotSaved();

    QString m_service;
    std::chrono::milliseconds m_timeLimit;
    bool m_keyringAbsent = false;
    bool m_toldAbsent = false;
    QString m_lastFailure;
    SessionCredentialStore m_memory;
};
