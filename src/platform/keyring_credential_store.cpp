#include "platform/keyring_credential_store.h"

#include "platform/prompter.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a keyring job to its end, or until the time limit, while the window
// keeps painting. The job deletes itself when it finishes: one abandoned at
// the time limit may still be called back by the keyring later.
JobOutcome runJob(QKeychain::Job* job, std::chrono::milliseconds timeLimit)
{
    job->setAutoDelete(true);
    JobOutcome outcome;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeLimit, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}
} // namespace

KeyringCredentialStore::KeyringCredentialStore(QString service, std::chrono::milliseconds timeLimit)
    : m_service(std::move(service))
    , m_timeLimit(timeLimit)
{
}

std::optional<QString> KeyringCredentialStore::read(const QString& key)
{
    if (m_keyringUsable) {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        const JobOutcome outcome = runJob(job, m_timeLimit);
        if (outcome.finished && outcome.error == QKeychain::NoError)
            return outcome.text;
        if (outcome.finished && outcome.error == QKeychain::EntryNotFound)
            return std::nullopt;
        giveUpKeyring();
    }
    return m_memory.read(key);
}

bool KeyringCredentialStore::write(const QString& key, const QString& secret)
{
    if (m_keyringUsable) {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(secret);
        const JobOutcome outcome = runJob(job, m_timeLimit);
        if (outcome.finished && outcome.error == QKeychain::NoError) {
            m_memory.remove(key);
            return true;
        }
        giveUpKeyring();
    }
    m_memory.write(key, secret);
    tellOnceCannotSave();
    return false;
}

void KeyringCredentialStore::remove(const QString& key)
{
    m_memory.remove(key);
    if (!m_keyringUsable)
        return;
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = runJob(job, m_timeLimit);
    const bool gone = outcome.finished && (outcome.error == QKeychain::NoError ||
                                           outcome.error == QKeychain::EntryNotFound);
    if (!gone)
        giveUpKeyring();
}

void KeyringCredentialStore::giveUpKeyring()
{
    // A keyring that failed once is not asked again: every later call would
    // wait for the same failure, and a job that never finished blocks the
    // jobs queued behind it.
    m_keyringUsable = false;
}

QString KeyringCredentialStore::cannotSaveNotice()
{
    return QStringLiteral(
        "Passwords cannot be saved on this system, so Quillora keeps them only until it closes.");
}

void KeyringCredentialStore::tellOnceCannotSave()
{
    if (m_told)
        return;
    m_told = true;
    prompter().message(MessageIcon::Warning, cannotSaveNotice());
}
