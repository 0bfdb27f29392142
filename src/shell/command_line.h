#pragma once

#include <QString>
#include <QStringList>

// What the program's command line can say. `arguments` never includes the
// program itself.

// Decodes the escapes a browser leaves in a page address or title handed over
// on the command line. Only a fixed set of upper-case escapes is decoded, one
// pass per escape in a fixed order, so "%253D" ends up as "=" while "%2541"
// stays "%41" and "%27", "%3b" or "%u00e9" are kept as they are.
QString urlunescape(const QString& text);

// False only when the very first argument is exactly "/NOSPLASH".
bool showsSplash(const QStringList& arguments);

// The page address and title given with "/url:" and "/title:", decoded.
struct PageArguments {
    QString address;
    QString title;
};
PageArguments pageArguments(const QStringList& arguments);

// The arguments naming ".POS" files (extension in any letter case), in order.
// An argument carrying a page address or title is never a file, whatever it
// ends with.
QStringList posFiles(const QStringList& arguments);

// True when an argument is exactly "--version".
bool asksForVersion(const QStringList& arguments);

// Replaces every "quillora:" link (the form a browser's bookmarklet opens,
// "quillora:blogthis?url=...&title=...") by the "/url:" and "/title:"
// arguments it stands for. Only a web address (http or https) and a title
// are taken from such a link: it can never name a file to load.
QStringList expandSchemeLinks(const QStringList& arguments);

// What a later start hands over to the running instance: its page address
// and title arguments as they are, and its ".POS" files with full paths,
// since the running instance works in another folder.
QStringList handoverArguments(const QStringList& arguments, const QString& workingFolder);
