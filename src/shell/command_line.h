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
QStringList posFiles(const QStringList& arguments);
