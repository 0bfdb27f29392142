/*
 * Turns an HTML document into the words a spell check may offer, plus a plain-text reading of it,
 * in one left-to-right scan. Walker::run steps from "<" to "<" and asks tag how far each piece of
 * markup reaches. It passes the text between tags to textRun, which splits it at blanks
 * (whitespace and non-breaking-space references) and hands each run to token to find its words.
 * Each word keeps its place in the HTML, for rewriting, and its place in the growing text, which
 * sentenceAround later uses to cut out the sentence around it.
 */
#include "editing/spell_words.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The content of these elements is passed over whole, up to the matching closing tag, and each one
// also counts as a line break (see the return in tag).
const QSet<QString> skippedElements = {"script", "style", "title", "textarea"};
// Every opening or closing tag of these names adds one "\n" to the text, which endsSentence treats
// as the end of a sentence.
const QSet<QString> blockElements = {"address", "blockquote", "body", "br", "dd", "div", "dl",
                                     "dt",      "h1",         "h2",   "h3", "h4", "h5",  "h6",
                                     "head",    "hr",         "html", "li", "ol", "p",   "pre",
                                     "table",   "td",         "th",   "tr", "ul"};

// Marks are included so that a letter followed by a combining accent stays one word. Digits are
// not word characters; they end a word and spoil it (see token).
bool isWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// Both the ASCII apostrophe and U+2019 count. token keeps one only between two word characters.
bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isAddress(QStringView token)
{
    return token.contains(u"://") || token.contains(u'@') ||
           token.startsWith(u"www.", Qt::CaseInsensitive);
}

// Holds a reference to the HTML, so it must not outlive it. run moves its result out, so each
// Walker runs once.
class Walker {
public:
    explicit Walker(const QString& html)
        : m_html(html)
    {
    }

    DocumentWords run();

private:
    struct Markup {
        qsizetype end;
        bool breaksLine;
    };

    Markup tag(qsizetype at) const;
    qsizetype tagEnd(qsizetype from) const;
    qsizetype entityLength(qsizetype at) const;
    QString entityText(qsizetype at, qsizetype length) const;
    qsizetype separatorLength(qsizetype at) const;
    void textRun(qsizetype from, qsizetype to);
    void token(qsizetype from, qsizetype to);

    const QString& m_html;
    DocumentWords m_out;
};

DocumentWords Walker::run()
{
    // Start of the text not yet handed to textRun; it trails behind `at` until markup is found.
    qsizetype text = 0;
    qsizetype at = 0;
    while (at < m_html.size()) {
        if (m_html[at] != QLatin1Char('<')) {
            ++at;
            continue;
        }
        const Markup markup = tag(at);
        // A "<" that starts no markup, as in "a < b", stays part of the pending text run.
        if (markup.end == at) {
            ++at;
            continue;
        }
        // The text before the tag goes out before the tag's line break, so the text keeps the
        // document's order.
        textRun(text, at);
        if (markup.breaksLine)
            m_out.text += QLatin1Char('\n');
        text = at = markup.end;
    }
    // The text after the last tag, or the whole input when there is no markup at all.
    textRun(text, m_html.size());
    return std::move(m_out);
}

// Where the markup starting at `at` ends (`at` when the "<" is text), and
// whether it starts a new line of text.
Walker::Markup Walker::tag(qsizetype at) const
{
    const QStringView rest = QStringView(m_html).mid(at);
    // Handled before the "<!" case because a comment may hold ">". An unterminated comment hides
    // the rest of the document.
    if (rest.startsWith(u"<!--")) {
        const qsizetype end = m_html.indexOf(QStringLiteral("-->"), at + 4);
        return {end < 0 ? m_html.size() : end + 3, false};
    }
    const bool closing = rest.startsWith(u"</");
    const qsizetype nameStart = at + (closing ? 2 : 1);
    // A "<" or "</" at the very end of the input is text.
    if (nameStart >= m_html.size())
        return {at, false};
    const QChar first = m_html[nameStart];
    // Declarations and processing instructions such as "<!DOCTYPE html>" or "<?xml ...?>" end at
    // the next unquoted ">" and break no line.
    if (first == QLatin1Char('!') || first == QLatin1Char('?'))
        return {tagEnd(nameStart), false};
    // "<3" or "</ " is text, not markup.
    if (!first.isLetter())
        return {at, false};
    qsizetype nameEnd = nameStart;
    while (nameEnd < m_html.size() &&
           (m_html[nameEnd].isLetterOrNumber() || m_html[nameEnd] == '-'))
        ++nameEnd;
    // Lowercased so that "<P>" and "<SCRIPT>" match the element sets.
    const QString name = m_html.mid(nameStart, nameEnd - nameStart).toLower();
    qsizetype end = tagEnd(nameEnd);
    const bool skipped = skippedElements.contains(name);
    if (!closing && skipped) {
        // The closing tag is searched for case-insensitively from the end of the opening tag, so
        // "<script>if (a<b)</script>" ends just past "</script>". Without a closing tag, the rest
        // of the document is skipped.
        const qsizetype close = m_html.indexOf("</" + name, end, Qt::CaseInsensitive);
        end = close < 0 ? m_html.size() : tagEnd(close + 2 + name.size());
    }
    // Opening and closing tags alike report a line break.
    return {end, skipped || blockElements.contains(name)};
}

// Past the ">" that ends a tag; quoted attribute values may hold one.
qsizetype Walker::tagEnd(qsizetype from) const
{
    // Holds the quote character of an open attribute value; null outside quotes. For example, <a
    // title="x>y"> ends after the last ">", not inside the value.
    QChar quote;
    for (qsizetype i = from; i < m_html.size(); ++i) {
        const QChar c = m_html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    // An unterminated tag runs to the end of the document.
    return m_html.size();
}

qsizetype Walker::entityLength(qsizetype at) const
{
    // Only references that end in ";" count. "&amp" without a semicolon stays ordinary text. The
    // anchor option makes the match start exactly at `at`.
    static const QRegularExpression entity(
        QStringLiteral("&(?:#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    const QRegularExpressionMatch match = entity.match(
        m_html, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? match.capturedLength() : 0;
}

// The character a reference stands for, as far as the sentence shown needs it.
QString Walker::entityText(qsizetype at, qsizetype length) const
{
    // The name without "&" and ";": for "&amp;" (length 5), mid(at + 1, 3) gives "amp".
    const QString name = m_html.mid(at + 1, length - 2);
    static const QHash<QString, QString> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    if (named.contains(name))
        return named.value(name);
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // For "&#x41;", the name is "#x41", which is read as hex "41" = 65, giving "A". For
        // "&#65;", "65" is read in base 10, with the same result.
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        // A code of 0, one above U+10FFFF, or a name missing from the table falls through. The
        // reference is then copied into the text as written.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t character = code;
            return QString::fromUcs4(&character, 1);
        }
    }
    return m_html.mid(at, length);
}

qsizetype Walker::separatorLength(qsizetype at) const
{
    if (m_html[at].isSpace())
        return 1;
    const qsizetype length = m_html[at] == QLatin1Char('&') ? entityLength(at) : 0;
    if (length == 0)
        return 0;
    const QString name = m_html.mid(at + 1, length - 2).toLower();
    // Only these spellings, in any letter case, count as a blank. For example, "&#160;" (6
    // characters in the HTML) is one blank.
    const bool blank = name == "nbsp" || name == "#160" || name == "#xa0";
    // Any other reference, such as "&amp;", is not a blank, so it joins its neighbours into one
    // token.
    return blank ? length : 0;
}

void Walker::textRun(qsizetype from, qsizetype to)
{
    qsizetype at = from;
    while (at < to) {
        if (const qsizetype blank = separatorLength(at)) {
            // Each blank adds a single space to the text, whatever its length in the HTML. This is
            // why textOffset and offset drift apart.
            m_out.text += QLatin1Char(' ');
            at += blank;
            continue;
        }
        qsizetype end = at;
        while (end < to && separatorLength(end) == 0)
            ++end;
        token(at, end);
        at = end;
    }
}

// One run of text without blanks: its words, unless it is an address.
void Walker::token(qsizetype from, qsizetype to)
{
    const bool address = isAddress(QStringView(m_html).mid(from, to - from));
    // -1 while no word is open.
    qsizetype wordStart = -1;
    qsizetype wordText = 0;
    // Set when a word begins right after a digit or a reference, as in "5abc"; such a word is
    // never kept.
    bool tainted = false;
    bool afterDigitOrReference = false;
    // touching is true when the word is cut off by a digit or a reference, as in "abc5" or
    // "abc&amp;". Otherwise a clean word is stored with its raw HTML text, which never holds a
    // reference because references end words.
    auto endWord = [&](qsizetype end, bool touching) {
        if (wordStart >= 0 && !address && !tainted && !touching) {
            m_out.words.append(
                {wordStart, end - wordStart, m_html.mid(wordStart, end - wordStart), wordText});
        }
        wordStart = -1;
    };
    qsizetype at = from;
    while (at < to) {
        if (const qsizetype length = m_html[at] == '&' ? entityLength(at) : 0) {
            endWord(at, true);
            // The reference's character goes into the text in its place. afterDigitOrReference
            // then spoils a word that starts right after it.
            m_out.text += entityText(at, length);
            afterDigitOrReference = true;
            at += length;
            continue;
        }
        const QChar c = m_html[at];
        // An apostrophe continues a word only when it stands inside one and a word character
        // follows in the same token. So "don't" is one word, "dogs'" ends before the apostrophe,
        // and "'tis" starts at "t".
        const bool inWord = isWordCharacter(c) || (wordStart >= 0 && isApostrophe(c) &&
                                                   at + 1 < to && isWordCharacter(m_html[at + 1]));
        if (inWord && wordStart < 0) {
            wordStart = at;
            // The text's current size is where this character will land, because it is appended
            // below.
            wordText = m_out.text.size();
            tainted = afterDigitOrReference;
        } else if (!inWord) {
            // A hyphen or punctuation ends the word cleanly, so "well-known" gives two words. A
            // digit spoils the word before it.
            endWord(at, c.isDigit());
            afterDigitOrReference = c.isDigit();
        }
        // Every character of the token is copied to the text, whether it belongs to a word or not.
        m_out.text += c;
        ++at;
    }
    endWord(to, false);
}

bool endsSentence(QChar c)
{
    // "\n" comes from block tags, so a heading or paragraph never runs into the next one.
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
           c == QLatin1Char('\n');
}

} // namespace

DocumentWords documentWords(const QString& html)
{
    return Walker(html).run();
}

// Walks back and forward at most 150 characters each way to the nearest sentence end. It takes in
// the ending character unless that is "\n", then trims whitespace on both sides, but never into
// the word. For "Hi. Teh cat sat.\nNext" with at 4, length 3: start stops at 3 after ".", end
// stops at the "." at 15 and becomes 16, and the leading space moves start to 4. The result is
// "Teh cat sat." with wordAt 0.
Sentence sentenceAround(const QString& text, qsizetype at, qsizetype length)
{
    constexpr qsizetype reach = 150;
    qsizetype start = at;
    while (start > 0 && at - start < reach && !endsSentence(text[start - 1]))
        --start;
    qsizetype end = at + length;
    while (end < text.size() && end - at < reach && !endsSentence(text[end]))
        ++end;
    // The stopping character is included even when the 150-character limit, not a sentence end,
    // stopped the scan.
    if (end < text.size() && text[end] != QLatin1Char('\n'))
        ++end;
    while (start < at && text[start].isSpace())
        ++start;
    while (end > at + length && text[end - 1].isSpace())
        --end;
    return {text.mid(start, end - start), at - start};
}
