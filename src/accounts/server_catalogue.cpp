/*
 * Reads and writes servers.ini, the catalogue of blog service entries, with one INI section per
 * entry. Each call loads the file afresh. The password and ftp_password keys live in the platform
 * credential store under a key built from the entry and key names. Reads prefer a non-empty stored
 * value and fall back to clear text in the INI. Writes move secrets into the store and drop the
 * INI key. Changes load the file for update, edit it and save it whole. A rename also moves the
 * entry's secrets, and moves them back if the save fails.
 */
#include "accounts/server_catalogue.h"

#include "core/date_time_text.h"
#include "accounts/entry_secrets.h"
#include "core/file_write_error.h"
#include "core/ini_file.h"
#include "platform/credential_store.h"
#include "shell/data_folder.h"

#include <QFile>

namespace {
const QString PasswordKey = QStringLiteral("password");
const QString FtpPasswordKey = QStringLiteral("ftp_password");
} // namespace

ServerCatalogue::ServerCatalogue()
    : ServerCatalogue(dataFolder() + QStringLiteral("servers.ini"))
{
}

ServerCatalogue::ServerCatalogue(const QString& path)
    : m_path(path)
{
}

bool ServerCatalogue::exists() const
{
    return QFile::exists(m_path);
}

IniFile ServerCatalogue::load() const
{
    return IniFile::load(m_path);
}

QStringList ServerCatalogue::entries() const
{
    return load().sections();
}

// The key names are matched without regard to case. Keys other than use_ftp and allowsdelete
// default to an empty string when missing.
QString ServerCatalogue::keyDefault(const QString& key)
{
    if (key.compare(QLatin1String("use_ftp"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NO");
    if (key.compare(QLatin1String("allowsdelete"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("no");
    return QString();
}

// readKey lowercases a password key before the lookup, so "Password" reads the same stored secret
// as "password".
bool ServerCatalogue::isPasswordKey(const QString& key)
{
    return key.compare(PasswordKey, Qt::CaseInsensitive) == 0 ||
           key.compare(FtpPasswordKey, Qt::CaseInsensitive) == 0;
}

QString ServerCatalogue::readKey(const QString& entry, const QString& key) const
{
    const IniFile file = load();
    if (isPasswordKey(key))
        return passwordFrom(file, entry, key.toLower());
    return file.value(entry, key, keyDefault(key));
}

QString ServerCatalogue::passwordFrom(const IniFile& file, const QString& entry,
                                      const QString& key) const
{
    // An empty or missing stored value falls back to the INI clear text, or to an empty string if
    // that is absent too.
    const std::optional<QString> stored = credentialStore().read(credentialKey(entry, key));
    if (stored && !stored->isEmpty())
        return *stored;
    return file.value(entry, key, QString());
}

QString ServerCatalogue::password(const QString& entry) const
{
    return passwordFrom(load(), entry, PasswordKey);
}

QString ServerCatalogue::ftpPassword(const QString& entry) const
{
    return passwordFrom(load(), entry, FtpPasswordKey);
}

// An entry is usable once it has a username and a non-empty password, from either the store or the
// INI.
bool ServerCatalogue::isUsable(const QString& entry) const
{
    const IniFile file = load();
    return !file.value(entry, QStringLiteral("username"), QString()).isEmpty() &&
           !passwordFrom(file, entry, PasswordKey).isEmpty();
}

std::optional<AccountDetails> ServerCatalogue::accountDetails(const QString& entry) const
{
    // A missing file gives no details. An existing file without the entry gives details built from
    // key defaults and empty values.
    if (!exists())
        return std::nullopt;
    const IniFile file = load();
    const auto key = [&](const char* name) {
        const QString key = QLatin1String(name);
        return file.value(entry, key, keyDefault(key));
    };
    AccountDetails details;
    details.address = key("address");
    details.path = key("path");
    details.password = passwordFrom(file, entry, PasswordKey);
    details.port = key("port");
    details.username = key("username");
    details.ftpServer = key("ftp_server");
    details.ftpUsername = key("ftp_username");
    details.ftpPassword = passwordFrom(file, entry, FtpPasswordKey);
    details.ftpRemoteDir = key("ftp_remotedir");
    details.baseUrl = key("baseurl");
    // Only "yes", in any case, allows deletion; the default "no" gives false.
    details.allowsDelete = key("allowsdelete").toUpper() == QLatin1String("YES");
    details.useFtp = key("use_ftp");
    details.titleSupport = titleSupportFlag(key("titlesupport"));
    details.titleStart = key("titlestart");
    details.titleEnd = key("titleend");
    // The folder name is derived from the entry name, not read from the file.
    details.folderName = accountFolderName(entry);
    return details;
}

void ServerCatalogue::addEntry(const QString& entry, const QDateTime& now)
{
    IniFile file = IniFile::loadForUpdate(m_path);
    file.setValue(entry, QStringLiteral("Created on"), dateTimeText(now));
    // A new entry starts with its creation time and port 80; every other key is missing until
    // saveEntry writes it.
    file.setValue(entry, QStringLiteral("port"), QStringLiteral("80"));
    file.save(m_path);
}

bool ServerCatalogue::saveEntry(const QString& entry, const EntryFields& fields)
{
    IniFile file = IniFile::loadForUpdate(m_path);
    const auto write = [&](const char* key, const QString& value) {
        file.setValue(entry, QLatin1String(key), value);
    };
    // The INI is saved even when a secret could not be stored. The returned flag is false if any
    // password stayed in the file or could not be written to the store.
    bool stored = true;
    write("address", fields.address);
    write("path", fields.path);
    write("username", fields.username);
    // Without savePassword, the typed password is ignored. A clear-text password already in the
    // INI is moved into the store, and a stored one is left as it is.
    stored &= fields.savePassword ? storePassword(file, entry, PasswordKey, fields.password)
                                  : moveClearPassword(file, entry, PasswordKey);
    write("port", fields.port);
    write("ftp_server", fields.ftpServer);
    write("ftp_remotedir", fields.ftpRemoteDir);
    write("ftp_username", fields.ftpUsername);
    // The FTP password always goes through storePassword, so an empty field erases it from both
    // places.
    stored &= storePassword(file, entry, FtpPasswordKey, fields.ftpPassword);
    write("baseurl", fields.baseUrl);
    write("titlestart", fields.titleStart);
    write("titleend", fields.titleEnd);
    // These values are written in the forms the readers expect: "1" or "0", and YES or NO, the
    // latter matching keyDefault's "NO" for use_ftp.
    write("titlesupport", fields.titleSupport ? QStringLiteral("1") : QStringLiteral("0"));
    write("use_ftp", fields.useFtp ? QStringLiteral("YES") : QStringLiteral("NO"));
    file.save(m_path);
    return stored;
}

bool ServerCatalogue::storePassword(IniFile& file, const QString& entry, const QString& key,
                                    const QString& secret)
{
    const QString storeKey = credentialKey(entry, key);
    if (secret.isEmpty()) {
        // The result of the removal is not checked, and an empty secret always counts as stored.
        credentialStore().remove(storeKey);
        file.removeKey(entry, key);
        return true;
    }
    // If the store refuses the write, the INI key is kept, so passwordFrom can still read the old
    // clear-text value.
    if (!credentialStore().write(storeKey, secret))
        return false;
    file.removeKey(entry, key);
    return true;
}

bool ServerCatalogue::moveClearPassword(IniFile& file, const QString& entry, const QString& key)
{
    const QString clear = file.value(entry, key, QString());
    if (clear.isEmpty())
        return true;
    const QString storeKey = credentialKey(entry, key);
    const std::optional<QString> stored = credentialStore().read(storeKey);
    // A stored password already wins over the clear text, which is then dead.
    if ((stored && !stored->isEmpty()) || credentialStore().write(storeKey, clear)) {
        file.removeKey(entry, key);
        return true;
    }
    return false;
}

void ServerCatalogue::eraseEntry(const QString& entry)
{
    // The secrets are removed even when servers.ini does not exist; the section is erased only
    // from an existing file.
    EntrySecrets::removeAll(entry);
    if (exists()) {
        IniFile file = IniFile::loadForUpdate(m_path);
        file.eraseSection(entry);
        file.save(m_path);
    }
}

bool ServerCatalogue::renameEntry(const QString& from, const QString& to)
{
    // Surrounding spaces are trimmed, so "  My blog  " becomes "My blog".
    const QString newName = singleLine(to).trimmed();
    IniFile file = IniFile::loadForUpdate(m_path);
    // A second section of one name would be a twin whose keys are never read,
    // and the passwords filed under the name would be overwritten.
    if (file.hasSection(newName) && newName.compare(from, Qt::CaseInsensitive) != 0)
        throw GeneralError(
            QStringLiteral("There is already a server named \"%1\". Please choose another name.")
                .arg(newName));
    // A name that differs only in case, such as "blog" to "Blog", passes the check above. If
    // renameSection fails, nothing is moved or saved.
    if (!file.renameSection(from, newName))
        return false;
    // The secrets move before the save, and the returned object remembers how to move them back.
    const EntrySecrets moved = EntrySecrets::move(from, newName);
    try {
        file.save(m_path);
    } catch (const FileWriteError&) {
        // Moving the secrets back keeps the store in step with the unchanged file before the error
        // is thrown on; other exception types are not caught.
        moved.moveBack();
        throw;
    }
    return true;
}

void ServerCatalogue::appendEntries(const QByteArray& text)
{
    // The given text is added to the end of the loaded file and saved with it.
    IniFile file = IniFile::loadForUpdate(m_path);
    file.appendText(text);
    file.save(m_path);
}
