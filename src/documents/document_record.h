#pragma once

#include "core/ini_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

using RecordKeys = QList<std::pair<QString, QString>>;

// A document record (.ttl) read once: every key is served from the one read.
// Only the section "fileinfo" counts; a value in a matching pair of quotes
// loses them. A missing or unreadable record gives every key its default.
class DocumentRecord {
public:
    static DocumentRecord read(const QString& path);

    QString value(const QString& key, const QString& fallback) const;

private:
    explicit DocumentRecord(IniFile file);

    IniFile m_file;
};

// A value as a record line holds it: cut at its first line break, and put in
// quotes when reading would otherwise change it (blanks at either end, or a
// matching pair of quotes around it), so that DocumentRecord gives it back.
QString recordValue(const QString& value);

// The record's text: "[fileinfo]", then key=value lines in the given order,
// each value as recordValue writes it, every line ending CR LF.
QByteArray recordText(const RecordKeys& keys);

// A body file's text: every line break made CR LF and a CR LF after the last
// line; empty text gives an empty file.
QByteArray bodyText(const QString& text);

// A title as lists show it: cut at the first ":H:".
QString shownTitle(const QString& title);
