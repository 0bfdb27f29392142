#pragma once

#include "core/account_details.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile;

// What the Account manager saves for an entry.
struct EntryFields {
    QString address;
    QString path;
    QString username;
    QString password;
    bool savePassword = true;
    QString port;
    QString ftpServer;
    QString ftpRemoteDir;
    QString ftpUsername;
    QString ftpPassword;
    QString baseUrl;
    QString titleStart;
    QString titleEnd;
    bool titleSupport = false;
    bool useFtp = false;
};

// servers.ini: one section per blog service, and the user's account on it once
// filled in. Every operation opens the file, acts and closes it.
//
// Passwords (`password`, `ftp_password`) live in the credential store under
// "<entry>/<key>" and are never written into the file. A clear text found in
// an older file is still read when the store has none, and moves into the
// store the next time the entry is saved.
class ServerCatalogue {
public:
    // The catalogue in the data folder.
    ServerCatalogue();
    explicit ServerCatalogue(const QString& path);

    QString path() const { return m_path; }
    bool exists() const;

    // Entry names in file order.
    QStringList entries() const;
    // The key's value, or its default when absent ("NO" for `use_ftp`, "no"
    // for `allowsdelete`, else empty). Password keys follow the password rule.
    QString readKey(const QString& entry, const QString& key) const;
    QString password(const QString& entry) const;
    QString ftpPassword(const QString& entry) const;
    // A user name and a password are both present.
    bool isUsable(const QString& entry) const;
    // nullopt when servers.ini does not exist.
    std::optional<AccountDetails> accountDetails(const QString& entry) const;

    // Stamps `Created on` and sets `port` to "80"; creates the file if needed.
    void addEntry(const QString& entry, const QDateTime& now = QDateTime::currentDateTime());
    // Writes the fields in the catalogue's order. False when a password could
    // not be put into the credential store (it is then not saved anywhere).
    bool saveEntry(const QString& entry, const EntryFields& fields);
    // Removes the passwords filed under the entry's name, then its section.
    // Throws GeneralError, keeping the section, when a password could not be
    // removed, and FileWriteError when the file could not be written.
    void eraseEntry(const QString& entry);
    // Renames the entry whose first section line names it `from` in exactly
    // that case (its twin sections go along) and refiles its passwords under
    // the new name, blanks around it dropped. False when no such entry exists.
    // Throws GeneralError, changing nothing, when another entry already has
    // the name or the passwords could not be moved; FileWriteError when the
    // file could not be written (the passwords are then moved back).
    bool renameEntry(const QString& from, const QString& to);
    // Adds section text from a downloaded services list at the end.
    void appendEntries(const QByteArray& text);

    static QString keyDefault(const QString& key);
    static bool isPasswordKey(const QString& key);

private:
    IniFile load() const;
    QString passwordFrom(const IniFile& file, const QString& entry, const QString& key) const;
    bool storePassword(IniFile& file, const QString& entry, const QString& key,
                       const QString& secret);
    bool moveClearPassword(IniFile& file, const QString& entry, const QString& key);

    QString m_path;
};
