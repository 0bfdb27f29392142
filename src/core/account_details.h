#pragma once

#include <QString>

// The run-time record of the active account.
struct AccountDetails {
    QString address;
    QString path;
    QString port;
    QString username;
    QString password;
    QString ftpServer;
    QString ftpUsername;
    QString ftpPassword;
    QString ftpRemoteDir;
    QString baseUrl;
    bool allowsDelete = false;
    QString useFtp = QStringLiteral("NO");
    bool titleSupport = false;
    QString titleStart;
    QString titleEnd;
    QString folderName;
};

// The account name with every "/", "\", blank and "." made "_": the name of
// the account's document folder.
QString accountFolderName(const QString& account);

// How loading the account details reads `titlesupport`: "1" or, in any case,
// "TRUE".
bool titleSupportFlag(const QString& value);
// How the Account manager reads it: a whole number other than zero.
bool titleSupportNumber(const QString& value);
