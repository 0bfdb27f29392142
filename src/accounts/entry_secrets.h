#pragma once

#include <QString>
#include <utility>
#include <vector>

// The key a password of a catalogue entry is filed under: "<entry>/<key name>".
QString credentialKey(const QString& entry, const QString& keyName);

// The passwords filed in the credential store under a catalogue entry's name
// (`password`, `ftp_password`), which move or go with it.
// Failures throw GeneralError, whose message says why the store failed.
class EntrySecrets {
public:
    // Files the passwords of `from` under `to` and removes them from `from`,
    // all or nothing: on failure what was changed is put back before it
    // throws. Returns what was moved, so that a later step can undo it.
    static EntrySecrets move(const QString& from, const QString& to);
    // Removes every password of the entry; one that could not be removed
    // stays, and the error says why.
    static void removeAll(const QString& entry);

    // Puts back what move() moved, after a later step failed; this is the
    // way back from a failure, so its own failures are not reported again.
    void moveBack() const;

private:
    EntrySecrets(QString from, QString to);
    bool fileUnder(const QString& entry) const;
    bool dropFrom(const QString& entry) const;

    QString m_from;
    QString m_to;
    std::vector<std::pair<QString, QString>> m_secrets; // key name, secret
};
