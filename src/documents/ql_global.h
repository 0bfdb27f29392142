// Title routines shared by the documents: striptags, snippettitle, contenttitle.
#pragma once

#include <QString>

// Title routines shared by the document writers and the retrieval dialogs.

// Removes every "<" and ">" and everything between a "<" and the next ">";
// all else, line breaks and character entities included, stays in order.
QString striptags(const QString& text);

// The first count characters of the text as a reader sees them: a character
// is a whole grapheme cluster, so a cut never splits a surrogate pair or a
// letter from its combining marks.
QString firstCharacters(const QString& text, int count);

// The first 45 characters of the text without tags. Like the tags, the
// categories a server keeps after the title element are no text here.
QString snippettitle(const QString& content);

// The title a server keeps inside the content: the text before the first
// "</title>" without its "<title>" tags; the whole content when it only opens
// a title; else the first 24 characters of the text without tags and
// without the leading categories.
QString contenttitle(const QString& content);
