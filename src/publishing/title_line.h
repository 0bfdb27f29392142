#pragma once

#include <QString>

// The entry as it goes to a server that keeps a post's title only inside the
// content, and what the title box reads afterwards.
struct TitledEntry {
    QString entry;
    QString title;
};

// When no line of the entry equals titleStart + title + titleEnd, the title
// loses its tags and that line is put before the first line of the entry. A
// title that is empty without its tags adds no line: the server would keep an
// empty title element in the post's body.
TitledEntry withTitleLine(const QString& entry, const QString& title, const QString& titleStart,
                          const QString& titleEnd);
