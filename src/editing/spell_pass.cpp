/*
 * Walks the words of an HTML document, as split by documentWords, and stops at each one the engine
 * rejects. m_index marks the current word, and nextMisspelt moves it forward, applying change-all
 * replacements along the way. Answers record replacements by word index. correctedHtml builds the
 * new HTML from them, and the stored input is never changed.
 */
#include "editing/spell_pass.h"

#include "platform/spell_engine.h"

#include <QList>
#include <algorithm>

namespace {

// A replacement is text in the document, never markup.
QString asText(const QString& replacement)
{
    QString escaped = replacement;
    // The ampersand is replaced first so that the entities added for the angle brackets are not
    // escaped again; "a<b" becomes "a&lt;b".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

} // namespace

SpellPass::SpellPass(const QString& html, SpellEngine& engine)
    : m_html(html)
    , m_engine(engine)
    , m_document(documentWords(html))
{
    nextMisspelt();
}

QString SpellPass::word() const
{
    return m_document.words.at(m_index).text;
}

Sentence SpellPass::sentence() const
{
    const SpellWord& current = m_document.words.at(m_index);
    return sentenceAround(m_document.text, current.textOffset, current.text.size());
}

QStringList SpellPass::suggestions() const
{
    return m_engine.suggestions(word());
}

bool SpellPass::isCorrect(const QString& word)
{
    // The engine's answer for a word does not change during a walk, except
    // through ignore-all and add, which skip the word from then on anyway.
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.constEnd())
        return known.value();
    const bool correct = m_engine.isCorrect(word);
    m_verdicts.insert(word, correct);
    return correct;
}

void SpellPass::nextMisspelt()
{
    for (; m_index < m_document.words.size(); ++m_index) {
        const QString& text = m_document.words.at(m_index).text;
        const auto changed = m_changeAll.constFind(text);
        // A later occurrence of a change-all word is replaced without stopping the walk, before
        // the engine is asked about it.
        if (changed != m_changeAll.constEnd())
            m_replacements.insert(m_index, changed.value());
        else if (!isCorrect(text))
            return;
    }
}

void SpellPass::change(const QString& replacement)
{
    // A replacement equal to the word records nothing, so the HTML keeps the original text there.
    if (replacement != word())
        m_replacements.insert(m_index, replacement);
    ++m_index;
    nextMisspelt();
}

void SpellPass::changeAll(const QString& replacement)
{
    // m_changeAll is keyed by the original word. change then records this occurrence and moves on
    // to the next misspelt word.
    if (replacement != word())
        m_changeAll.insert(word(), replacement);
    change(replacement);
}

void SpellPass::ignore()
{
    ++m_index;
    nextMisspelt();
}

void SpellPass::ignoreAll()
{
    m_engine.ignore(word());
    m_verdicts.insert(word(), true);
    ignore();
}

bool SpellPass::add()
{
    const bool written = m_engine.addToPersonalList(word());
    m_verdicts.insert(word(), true);
    ignore();
    return written;
}

QString SpellPass::correctedHtml() const
{
    QList<qsizetype> changed = m_replacements.keys();
    // Sorting by index makes the copy run front to back. For example, with words at offset 10
    // (length 3) and offset 30, it copies 0 to 10, the first replacement, 13 to 30, the second
    // replacement, then the rest.
    std::sort(changed.begin(), changed.end());
    QString result;
    qsizetype copied = 0;
    for (qsizetype index : changed) {
        const SpellWord& word = m_document.words.at(index);
        result += QStringView(m_html).mid(copied, word.offset - copied);
        result += asText(m_replacements.value(index));
        copied = word.offset + word.length;
    }
    result += QStringView(m_html).mid(copied);
    return result;
}
