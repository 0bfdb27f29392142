#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class MainCommands;

// FeedDemon's "blog this" list (BlogThisApps.xml) as lines of bytes. The file
// is kept byte for byte: only the closing lines are replaced.
using ListLines = QList<QByteArray>;

// The file's lines, whatever ends them; a last line end starts no line of its
// own. Throws GeneralError when the file cannot be read or is empty.
ListLines readListLines(const QString& path);

// How many lines already list this program.
int programListings(const ListLines& lines);

// The list with this program's entry, for `programPath`, in place of the last
// "</blogThis>" line and everything after it. Throws GeneralError, naming
// `path`, when no line holds "</blogThis>".
ListLines withProgramEntry(const ListLines& lines, const QString& programPath, const QString& path);

// Writes every line ended by CR LF. Throws FileWriteError.
void writeListLines(const QString& path, const ListLines& lines);

// Tools › "Add to FeedDemon": adds the program at `programPath` to the list
// in `path`, with the warnings, messages and sounds of the command; a failure
// is shown in an error box and leaves the file as it was.
void addToFeedDemon(MainCommands& commands, const QString& path, const QString& programPath);
