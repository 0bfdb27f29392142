#pragma once

#include <QList>
#include <QString>

// A word of the document's text, where it stands in the HTML and in the text.
struct SpellWord {
    qsizetype offset = 0; // in the HTML
    qsizetype length = 0;
    QString text;
    qsizetype textOffset = 0; // in DocumentWords::text
};

struct DocumentWords {
    QList<SpellWord> words;
    // The text as read, tags left out, a line break for each block; used to
    // show a word in its sentence.
    QString text;
};

// The words of an HTML document's text, in order. Never offered: tag names,
// attribute values, comments, the content of script, style, title and
// textarea elements, character references and the words run into them or
// into digits, and addresses (a run of text holding "://" or "@", or one
// starting "www.").
DocumentWords documentWords(const QString& html);

struct Sentence {
    QString text;
    qsizetype wordAt = 0; // where the word starts in text
};

// The sentence of text that holds the word at `at`, trimmed, at most about
// 300 characters.
Sentence sentenceAround(const QString& text, qsizetype at, qsizetype length);
