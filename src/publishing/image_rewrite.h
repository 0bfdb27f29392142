#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One local image of an entry and where it goes: the file on this computer,
// its name in the account's FTP folder and the web address it is seen under.
struct LocalImage {
    // As the editor reports it.
    QString address;
    QString localPath;
    QString remoteName;
    QString webAddress;
};

// The text with "/" appended when it does not end with one.
QString withTrailingSlash(const QString& text);

// The image address with every lower-case "file://" removed and the %-escapes
// decoded (UTF-8), so "file:///home/me/a%20b.png" is "/home/me/a b.png". An
// upper-case "FILE://" stays.
QString localPathOf(const QString& address);

// The last element of the path.
QString fileNameOf(const QString& localPath);

// The local images among the editor's image addresses (those that hold
// "FILE://" in any case), in document order, each file once. The name on the
// server is the file name; a second file of the same name (letter case aside)
// from another folder gets "-2" before its extension, a third "-3", skipping
// names that another image of the entry has. The web address escapes the name.
// `baseUrl` and `remoteDir` end with "/".
QList<LocalImage> localImages(const QStringList& addresses, const QString& baseUrl,
                              const QString& remoteDir);

// The HTML with every reference to a local image replaced by its web address,
// line by line, calling `afterLine` after each. A reference counts in any of
// the forms the HTML may hold it: the address as reported, with or without
// its %-escapes, and the local path with or without them (also with "&"
// written "&amp;"). The longest reference at a place wins, and a web address
// put in is not searched again.
QString rewriteReferences(const QString& html, const QList<LocalImage>& images,
                          const std::function<void()>& afterLine = {});
