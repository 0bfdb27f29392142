#pragma once

#include "editing/spell_words.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class SpellEngine;

// One walk over the misspelt words of an HTML document, in order, with the
// user's answers. The document itself is only rewritten at the end, and only
// where a word was changed: everything else stays exactly as it was.
class SpellPass {
public:
    SpellPass(const QString& html, SpellEngine& engine);

    // No misspelt word left to offer.
    bool atEnd() const { return m_index >= m_document.words.size(); }
    // The word on offer and the sentence it stands in.
    QString word() const;
    Sentence sentence() const;
    QStringList suggestions() const;

    void change(const QString& replacement);
    // Also changes every later occurrence of the word, without asking.
    void changeAll(const QString& replacement);
    void ignore();
    // Passes over every later occurrence, for the rest of this run.
    void ignoreAll();
    // Adds the word to the personal list; false when the list cannot be written.
    bool add();

    bool hasChanges() const { return !m_replacements.isEmpty(); }
    // The document with the changes made.
    QString correctedHtml() const;

private:
    void nextMisspelt();
    bool isCorrect(const QString& word);

    QString m_html;
    SpellEngine& m_engine;
    DocumentWords m_document;
    qsizetype m_index = 0;
    QHash<qsizetype, QString> m_replacements; // by word index
    QHash<QString, QString> m_changeAll;
    QHash<QString, bool> m_verdicts;
};
