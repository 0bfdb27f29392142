#pragma once

#include "platform/credential_store.h"

#include <QHash>

// Passwords kept in memory for this run only: the fallback when no keyring
// can be used. Nothing is ever written to disk.
class SessionCredentialStore : public CredentialStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;
    QString lastFailure() const override { return QString(); }

private:
    QHash<QString, QString> m_secrets;
};
