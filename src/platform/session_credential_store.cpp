/*
 * Keeps secrets in an in-memory hash. write replaces any earlier secret under the same key, and
 * write and remove both report success every time, including removing a key that is not there.
 */
#include "platform/session_credential_store.h"

std::optional<QString> SessionCredentialStore::read(const QString& key)
{
    const auto found = m_secrets.constFind(key);
    if (found == m_secrets.constEnd())
        return std::nullopt;
    return *found;
}

bool SessionCredentialStore::write(const QString& key, const QString& secret)
{
    m_secrets.insert(key, secret);
    return true;
}

bool SessionCredentialStore::remove(const QString& key)
{
    m_secrets.remove(key);
    return true;
}
