/*
 * Moves or removes the passwords a catalogue entry holds in the credential store, under keys built
 * from the entry name and each of two key names. move reads the secrets under the old name, files
 * them under the new one, then removes the old copies, undoing the step already taken when a later
 * one fails and throwing GeneralError with the store's reason. The returned object keeps the
 * secrets and both names, so moveBack can reverse the move after a later step fails.
 */
#include "accounts/entry_secrets.h"

#include "platform/credential_store.h"
#include "platform/general_error.h"

namespace {
// Each entry's secrets are looked up under these two key names, in this order.
const QString KeyNames[] = {QStringLiteral("password"), QStringLiteral("ftp_password")};

GeneralError notMoved(const QString& entry, const QString& why)
{
    return GeneralError(QStringLiteral("The passwords of \"%1\" could not be moved in the keyring "
                                       "(%2), so the server was not renamed.")
                            .arg(entry, why));
}

QString storeFailure()
{
    return credentialStore().lastFailure();
}
} // namespace

QString credentialKey(const QString& entry, const QString& keyName)
{
    return entry + QLatin1Char('/') + keyName;
}

EntrySecrets::EntrySecrets(QString from, QString to)
    : m_from(std::move(from))
    , m_to(std::move(to))
{
}

EntrySecrets EntrySecrets::move(const QString& from, const QString& to)
{
    EntrySecrets secrets(from, to);
    // Renaming to the same name moves nothing; the returned object holds no secrets, so its
    // moveBack does nothing either.
    if (from == to)
        return secrets;
    for (const QString& keyName : KeyNames) {
        const std::optional<QString> secret = credentialStore().read(credentialKey(from, keyName));
        // A read that finds nothing is no failure; only a reason reported by the store stops the
        // move, before anything was written.
        if (!storeFailure().isEmpty())
            throw notMoved(from, storeFailure());
        // Key names with nothing stored are skipped, so only present secrets are filed and later
        // removed.
        if (secret)
            secrets.m_secrets.emplace_back(keyName, *secret);
    }
    if (!secrets.fileUnder(to)) {
        // The reason is taken before the cleanup, whose own store calls could replace the last
        // failure.
        const QString why = storeFailure();
        // Takes back what was written under the new name; the old copies were not yet touched.
        secrets.dropFrom(to);
        throw notMoved(from, why);
    }
    if (!secrets.dropFrom(from)) {
        const QString why = storeFailure();
        // The old copies may be partly removed by now; moveBack files them under the old name
        // again and removes the new ones.
        secrets.moveBack();
        throw notMoved(from, why);
    }
    return secrets;
}

void EntrySecrets::removeAll(const QString& entry)
{
    for (const QString& keyName : KeyNames) {
        // The first key that cannot be removed ends the loop, so keys after it are not tried.
        if (!credentialStore().remove(credentialKey(entry, keyName)))
            throw GeneralError(QStringLiteral("The passwords of \"%1\" could not be removed from "
                                              "the keyring (%2), so the server was not deleted.")
                                   .arg(entry, storeFailure()));
    }
}

void EntrySecrets::moveBack() const
{
    fileUnder(m_from);
    dropFrom(m_to);
}

// A write the store keeps in memory for a run without a keyring is no
// failure: every password of that run lives there.
bool EntrySecrets::fileUnder(const QString& entry) const
{
    for (const auto& [keyName, secret] : m_secrets) {
        if (!credentialStore().write(credentialKey(entry, keyName), secret) &&
            !storeFailure().isEmpty())
            return false;
    }
    return true;
}

bool EntrySecrets::dropFrom(const QString& entry) const
{
    for (const auto& stored : m_secrets) {
        // Stops at the first failed removal; the remaining secrets stay under that name.
        if (!credentialStore().remove(credentialKey(entry, stored.first)))
            return false;
    }
    return true;
}
