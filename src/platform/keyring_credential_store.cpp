/*
 * Stores passwords in the desktop keyring under one service name, with an in-memory session store
 * beneath for passwords the keyring did not take. Each of read, write and remove first clears the
 * last failure and then runs one keyring job through runKeyringJob. The outcome is sorted into one
 * of three cases: a clean answer; a "not found" checked against a locked default collection; or a
 * failure. A failure either records its reason or, when no keyring service is on the bus, switches
 * the store to memory for the rest of the run.
 */
#include "platform/keyring_credential_store.h"

#include "platform/keyring_bus.h"
#include "platform/keyring_job.h"
#include "platform/prompter.h"

namespace {
// The job passes to runKeyringJob, which deletes it or lets it delete itself, so callers must not
// touch it afterwards.
KeyringJobOutcome runForKey(QKeychain::Job* job, const QString& key,
                            std::chrono::milliseconds timeLimit)
{
    job->setKey(key);
    return runKeyringJob(job, timeLimit);
}

// An error code counts only when the keyring really answered, so a job that timed out or never
// started matches neither NoError nor EntryNotFound.
bool answeredWith(const KeyringJobOutcome& outcome, QKeychain::Error error)
{
    return outcome.answered && outcome.error == error;
}
} // namespace

KeyringCredentialStore::KeyringCredentialStore(QString service, std::chrono::milliseconds timeLimit)
    : m_service(std::move(service))
    , m_timeLimit(timeLimit)
{
}

std::optional<QString> KeyringCredentialStore::read(const QString& key)
{
    m_lastFailure.clear();
    if (std::optional<QString> kept = m_memory.read(key))
        return kept;
    if (m_keyringAbsent)
        return std::nullopt;
    const KeyringJobOutcome outcome =
        runForKey(new QKeychain::ReadPasswordJob(m_service), key, m_timeLimit);
    if (answeredWith(outcome, QKeychain::NoError))
        return outcome.text;
    // A "not found" may only mean the unlock prompt was dismissed; confirmNothingStored turns a
    // locked collection into a failure, but read returns nullopt either way.
    if (answeredWith(outcome, QKeychain::EntryNotFound))
        confirmNothingStored();
    else
        noteFailure(outcome);
    return std::nullopt;
}

bool KeyringCredentialStore::write(const QString& key, const QString& secret)
{
    m_lastFailure.clear();
    if (!m_keyringAbsent) {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setTextData(secret);
        const KeyringJobOutcome outcome = runForKey(job, key, m_timeLimit);
        if (answeredWith(outcome, QKeychain::NoError)) {
            // The memory copy is dropped once the keyring holds the secret; otherwise read would
            // keep returning it ahead of the keyring's newer value.
            m_memory.remove(key);
            return true;
        }
        noteFailure(outcome);
    }
    // Reached both when the keyring refused and when it is absent, so the secret still serves this
    // run.
    m_memory.write(key, secret);
    tellNotSaved();
    return false;
}

bool KeyringCredentialStore::remove(const QString& key)
{
    m_lastFailure.clear();
    // Memory is cleared first, so no stale password survives even when the keyring call then
    // fails.
    m_memory.remove(key);
    if (m_keyringAbsent)
        return true;
    const KeyringJobOutcome outcome =
        runForKey(new QKeychain::DeletePasswordJob(m_service), key, m_timeLimit);
    if (answeredWith(outcome, QKeychain::NoError) ||
        answeredWith(outcome, QKeychain::EntryNotFound))
        confirmNothingStored();
    else
        noteFailure(outcome);
    // True unless a failure or a locked collection was noted; with an absent keyring the memory
    // removal alone counted as success above.
    return m_lastFailure.isEmpty();
}

// The keyring answers "nothing there" also when it could not look because
// it is locked and the user dismissed its unlock prompt.
void KeyringCredentialStore::confirmNothingStored()
{
    if (defaultCollectionLocked(m_timeLimit))
        m_lastFailure = QStringLiteral("the keyring is locked");
}

// A keyring that refused or did not answer is asked again by the next call;
// one that is absent leaves memory as the store for the rest of the run.
void KeyringCredentialStore::noteFailure(const KeyringJobOutcome& outcome)
{
    if (keyringServiceOnBus())
        m_lastFailure = outcome.failure;
    else
        m_keyringAbsent = true;
}

void KeyringCredentialStore::tellNotSaved()
{
    // A keyring that is present gets a warning for each unsaved password, with its reason. An
    // absent one is reported once per store through m_toldAbsent.
    if (!m_keyringAbsent) {
        prompter().message(MessageIcon::Warning, notSavedNotice(m_lastFailure));
        return;
    }
    if (m_toldAbsent)
        return;
    m_toldAbsent = true;
    prompter().message(MessageIcon::Warning, cannotSaveNotice());
}

QString KeyringCredentialStore::cannotSaveNotice()
{
    return QStringLiteral(
        "Passwords cannot be saved on this system, so Quillora keeps them only until it closes.");
}

QString KeyringCredentialStore::notSavedNotice(const QString& reason)
{
    return QStringLiteral("The keyring did not save the password (%1), so Quillora keeps it "
                          "only until it closes.")
        .arg(reason);
}
